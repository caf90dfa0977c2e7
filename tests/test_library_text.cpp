#include "TestSupport.h"
#include "shared/LibraryText.h"

using librarytext::Encoding;

TEST(LibraryText, encodingMarkAndBodyOfAFile)
{
    const struct {
        QByteArray data;
        Encoding encoding;
        QByteArray mark;
        QByteArray body;
    } rows[] = {
        {"", Encoding::Windows1252, "", ""},
        {"A\r\nB\r\n", Encoding::Windows1252, "", "A\r\nB\r\n"},
        {"M\xE4rklin\r\n", Encoding::Windows1252, "", "M\xE4rklin\r\n"},
        {"M\xC3\xA4rklin\r\n", Encoding::Utf8, "", "M\xC3\xA4rklin\r\n"},
        {"\xEF\xBB\xBF" "A\r\n", Encoding::Utf8, "\xEF\xBB\xBF", "A\r\n"},
        {"\xEF\xBB\xBF", Encoding::Utf8, "\xEF\xBB\xBF", ""},
        {"A\r\nB\r\n\x1A", Encoding::Windows1252, "", "A\r\nB\r\n"},
        {"A\r\nB\x1A\x1A", Encoding::Windows1252, "", "A\r\nB"},
        {"A\x1A" "B", Encoding::Windows1252, "", "A\x1A" "B"}, // only a Ctrl-Z that ends the file
        {"gr\xC3\xBCn \xE4", Encoding::Windows1252, "", "gr\xC3\xBCn \xE4"},
    };
    for (const auto &row : rows) {
        const librarytext::Layout layout = librarytext::layoutOf(row.data);
        EXPECT_EQ(layout.encoding, row.encoding) << row.data.toHex().toStdString();
        EXPECT_EQ(layout.mark.toByteArray(), row.mark) << row.data.toHex().toStdString();
        EXPECT_EQ(layout.body.toByteArray(), row.body) << row.data.toHex().toStdString();
    }
}

class LibraryTextFile : public TempDirTest {};

// The line goes in the library's own encoding, on a line of its own, and the bytes written for
// it are what Erase Last later looks for.
TEST_F(LibraryTextFile, aLineIsAppendedInTheLibrarysOwnEncoding)
{
    const QString line = QStringLiteral("Z\u00fcge \u20ac");
    const struct {
        QByteArray before;
        QByteArray written;
        QByteArray after;
    } rows[] = {
        {"A\r\n", "Z\xFCge \x80", "A\r\nZ\xFCge \x80\r\n"},
        {"gr\xC3\xBCn\r\n", "Z\xC3\xBCge \xE2\x82\xAC", "gr\xC3\xBCn\r\nZ\xC3\xBCge \xE2\x82\xAC\r\n"},
        {"\xEF\xBB\xBF", "Z\xC3\xBCge \xE2\x82\xAC", "\xEF\xBB\xBFZ\xC3\xBCge \xE2\x82\xAC\r\n"},
        {"\xEF\xBB\xBF" "A", "Z\xC3\xBCge \xE2\x82\xAC", "\xEF\xBB\xBF" "A\r\nZ\xC3\xBCge \xE2\x82\xAC\r\n"},
        {"A\r\nB\r\n\x1A", "Z\xFCge \x80", "A\r\nB\r\nZ\xFCge \x80\r\n"},
        {"A\rB\x1A", "Z\xFCge \x80", "A\rB\r\nZ\xFCge \x80\r\n"},
        {"A\rB\r", "Z\xFCge \x80", "A\rB\r\nZ\xFCge \x80\r\n"},
    };
    for (const auto &row : rows) {
        const QString file = writeFile(QStringLiteral("Library.txt"), row.before);
        QByteArray written;
        ASSERT_TRUE(librarytext::appendLine(file, line, written).ok()) << row.before.toHex().toStdString();
        EXPECT_EQ(written, row.written) << row.before.toHex().toStdString();
        EXPECT_EQ(readFile(QStringLiteral("Library.txt")), row.after) << row.before.toHex().toStdString();
    }
}
