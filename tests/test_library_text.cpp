/*
 * Checks how librarytext splits a library file into its mark, body and tail, and which encoding
 * and line end it reports. It also checks how appendLine adds one line in that same encoding and
 * line end. The first test feeds byte rows straight to layoutOf. The second writes each row to a
 * temporary file, appends one fixed line, and compares both the bytes handed back in `written` and
 * the whole file afterwards.
 */
#include "TestSupport.h"
#include "shared/LibraryText.h"

using librarytext::Encoding;

// The rows fix the rules. The first line end found decides, so "A\nB\r\n" gives "\n", and a file
// with none gets "\r\n". A valid multi-byte sequence makes the file Utf8 unless another byte
// breaks UTF-8, as in the last row. Only Ctrl-Z bytes at the very end leave the body, so
// "A\r\nB\x1A\x1A" keeps "A\r\nB".
TEST(LibraryText, encodingMarkBodyAndLineEndOfAFile)
{
    const struct {
        QByteArray data;
        Encoding encoding;
        QByteArray mark;
        QByteArray body;
        QByteArray lineEnd;
    } rows[] = {
        {"", Encoding::Windows1252, "", "", "\r\n"},
        {"A\r\nB\r\n", Encoding::Windows1252, "", "A\r\nB\r\n", "\r\n"},
        {"A\nB\r\n", Encoding::Windows1252, "", "A\nB\r\n", "\n"},
        {"A\rB\r\n", Encoding::Windows1252, "", "A\rB\r\n", "\r"},
        {"M\xE4rklin\r\n", Encoding::Windows1252, "", "M\xE4rklin\r\n", "\r\n"},
        {"M\xC3\xA4rklin\r\n", Encoding::Utf8, "", "M\xC3\xA4rklin\r\n", "\r\n"},
        {"\xEF\xBB\xBF" "A\n", Encoding::Utf8, "\xEF\xBB\xBF", "A\n", "\n"},
        {"\xEF\xBB\xBF", Encoding::Utf8, "\xEF\xBB\xBF", "", "\r\n"},
        {"A\r\nB\r\n\x1A", Encoding::Windows1252, "", "A\r\nB\r\n", "\r\n"},
        {"A\r\nB\x1A\x1A", Encoding::Windows1252, "", "A\r\nB", "\r\n"},
        {"A\x1A" "B", Encoding::Windows1252, "", "A\x1A" "B", "\r\n"}, // only a Ctrl-Z that ends the file
        {"gr\xC3\xBCn \xE4", Encoding::Windows1252, "", "gr\xC3\xBCn \xE4", "\r\n"},
    };
    for (const auto &row : rows) {
        const librarytext::Layout layout = librarytext::layoutOf(row.data);
        // The input in hex names the failing row, since its raw bytes may not print.
        const std::string name = row.data.toHex().toStdString();
        EXPECT_EQ(layout.encoding, row.encoding) << name;
        EXPECT_EQ(layout.mark.toByteArray(), row.mark) << name;
        EXPECT_EQ(layout.body.toByteArray(), row.body) << name;
        EXPECT_EQ(layout.lineEnd.toByteArray(), row.lineEnd) << name;
        // No byte is lost or moved by the split: mark, body and tail put together give back the
        // input, e.g. the final "\x1A" of "A\r\nB\r\n\x1A" sits in the tail.
        EXPECT_EQ(layout.mark.toByteArray() + layout.body.toByteArray() + layout.tail.toByteArray(), row.data) << name;
    }
}

class LibraryTextFile : public TempDirTest {};

// The line goes in the library's own encoding and line end, on a line of its own and before a
// final Ctrl-Z; the bytes written for it are what Erase Last later looks for.
TEST_F(LibraryTextFile, aLineIsAppendedInTheLibrarysOwnEncoding)
{
    // Two characters outside ASCII, so each row shows how the library's own encoding turns them
    // into bytes.
    const QString line = QStringLiteral("Z\u00fcge \u20ac");
    // A file not ending in a line end gets one before the new line ("A\nB" becomes "A\nB\nZ..."),
    // a file holding only the mark gets none, and the new line ends in the file's line end, "\r\n"
    // when the file has none.
    const struct {
        QByteArray before;
        QByteArray written;
        QByteArray after;
    } rows[] = {
        {"A\r\n", "Z\xFCge \x80", "A\r\nZ\xFCge \x80\r\n"},
        {"gr\xC3\xBCn\r\n", "Z\xC3\xBCge \xE2\x82\xAC", "gr\xC3\xBCn\r\nZ\xC3\xBCge \xE2\x82\xAC\r\n"},
        {"\xEF\xBB\xBF", "Z\xC3\xBCge \xE2\x82\xAC", "\xEF\xBB\xBFZ\xC3\xBCge \xE2\x82\xAC\r\n"},
        {"\xEF\xBB\xBF" "A", "Z\xC3\xBCge \xE2\x82\xAC", "\xEF\xBB\xBF" "A\r\nZ\xC3\xBCge \xE2\x82\xAC\r\n"},
        {"A\r\nB\r\n\x1A", "Z\xFCge \x80", "A\r\nB\r\nZ\xFCge \x80\r\n\x1A"},
        {"A\rB\x1A", "Z\xFCge \x80", "A\rB\rZ\xFCge \x80\r\x1A"},
        {"A\rB\r", "Z\xFCge \x80", "A\rB\rZ\xFCge \x80\r"},
        {"A\nB", "Z\xFCge \x80", "A\nB\nZ\xFCge \x80\n"},
    };
    // Each row rewrites the same Library.txt, so the rows do not depend on one another.
    for (const auto &row : rows) {
        const QString file = writeFile(QStringLiteral("Library.txt"), row.before);
        QByteArray written;
        // `written` receives only the line's own bytes, without any line end put before or after
        // it.
        ASSERT_TRUE(librarytext::appendLine(file, line, written).ok()) << row.before.toHex().toStdString();
        EXPECT_EQ(written, row.written) << row.before.toHex().toStdString();
        EXPECT_EQ(readFile(QStringLiteral("Library.txt")), row.after) << row.before.toHex().toStdString();
    }
}
