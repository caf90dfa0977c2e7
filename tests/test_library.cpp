/*
 * Exercises the library module: readRecord splits one fixed-column line into a VehicleRecord and
 * builds the bitmap's path, listLine turns a record back into a list row, and two helpers derive
 * folders from paths. readLibrary reads a whole file into a record table, returning a Status that
 * names the file on failure. The file tests write real files into a temporary folder and cover
 * blank lines, encodings, line ends, an end-of-file Ctrl-Z and injected read faults.
 */
#include "TestSupport.h"
#include "main/Library.h"
#include "platform/FileFaults.h"
#include "platform/Paths.h"

namespace {

// The folder that record paths are built in. Its trailing separator shows up in paths such as
// /lib/trains//x.bmp when the type column is blank.
const QString kFolder = osPath(QStringLiteral("/lib/trains/"));

// A library line from its fields, each padded to its columns.
QByteArray line(const char *label, const char *era, const char *country, const char *type, const char *ol,
                const char *olh, const char *flags, const char *cycle, const char *variations, const char *name)
{
    // Pads each field to its width or cuts it to fit. The widths 40+3+3+2+1+2+5+1+1 add up to 58,
    // so the name starts at byte 58.
    const auto pad = [](const char *text, int width) { return QByteArray(text).leftJustified(width, ' ', true); };
    return pad(label, 40) + pad(era, 3) + pad(country, 3) + pad(type, 2) + pad(ol, 1) + pad(olh, 2) + pad(flags, 5)
        + pad(cycle, 1) + pad(variations, 1) + QByteArray(name);
}

} // namespace

TEST(LibraryRecord, readsEveryColumn)
{
    const QByteArray l = line("BR 101 Intercity", "5-6", "FRG", "E", "Y", "58", "YLNYN", "3", "Y", "br101.bmp");
    // Text fields keep their padding, e.g. the label to 40 characters and "E" to "E ". OLH and
    // Phasenlaenge come back as numbers, and Y in the column read into OL is stored as J.
    const VehicleRecord v = library::readRecord(l, kFolder);
    EXPECT_EQ(v.Label.text(), QStringLiteral("BR 101 Intercity").leftJustified(40));
    EXPECT_EQ(v.Epoche.text(), QStringLiteral("5-6"));
    EXPECT_EQ(v.Uland.text(), QStringLiteral("FRG"));
    EXPECT_EQ(v.GT.text(), QStringLiteral("E "));
    EXPECT_EQ(v.OL.text(), QStringLiteral("J"));
    EXPECT_EQ(v.OLH, 58);
    EXPECT_EQ(v.SAR.text(), QStringLiteral("Y"));
    EXPECT_EQ(v.Richtung.text(), QStringLiteral("L"));
    EXPECT_EQ(v.Rangier.text(), QStringLiteral("N"));
    EXPECT_EQ(v.WZ.text(), QStringLiteral("Y"));
    EXPECT_EQ(v.DT.text(), QStringLiteral("N"));
    EXPECT_EQ(v.Phasenlaenge, 3);
    EXPECT_EQ(v.Variations.text(), QStringLiteral("Y"));
    EXPECT_EQ(v.Path, osPath(QStringLiteral("/lib/trains/E/br101.bmp")));
}

TEST(LibraryRecord, bitmapPathByFileName)
{
    struct Row {
        const char *type;
        const char *name;
        const char *path;
    };
    // The type is trimmed before it becomes a folder. Some names go under consists instead of the
    // type's folder, depending on how the name starts, and every name is kept exactly as written,
    // blanks included. A blank type leaves two separators in a row.
    const Row rows[] = {
        {"E", "00012.bmp", "/lib/trains/consists/00012.bmp"},
        {"E", "br101.bmp", "/lib/trains/E/br101.bmp"},
        {"ET", "br420.bmp", "/lib/trains/ET/br420.bmp"},
        {"E", "00000ice.bmp", "/lib/trains/E/00000ice.bmp"},
        {"V", "12abc.bmp", "/lib/trains/consists/12abc.bmp"},
        {"V", " 0012.bmp", "/lib/trains/consists/ 0012.bmp"}, // the name is kept as written
        {"V", "00003_0.bmp", "/lib/trains/consists/00003_0.bmp"},
        {"D", "v200 .bmp ", "/lib/trains/D/v200 .bmp "},
        {"", "x.bmp", "/lib/trains//x.bmp"},
        {"D", "", "/lib/trains/D/"},
    };
    for (const Row &r : rows) {
        const VehicleRecord v = library::readRecord(line("x", "4", "I", r.type, "N", "40", "NBNNN", "0", "N", r.name), kFolder);
        EXPECT_EQ(v.Path, osPath(QString::fromLatin1(r.path))) << r.name;
    }
}

TEST(LibraryRecord, overheadLineLetter)
{
    const struct {
        const char *file;
        const char *record;
    } rows[] = {{"Y", "J"}, {"N", "N"}, {"3", "3"}, {"y", "y"}, {"J", "J"}, {"", " "}};
    for (const auto &r : rows) {
        const VehicleRecord v = library::readRecord(line("x", "4", "I", "E", r.file, "40", "NBNNN", "0", "N", "a.bmp"), kFolder);
        EXPECT_EQ(v.OL.text(), QString::fromLatin1(r.record)) << r.file;
    }
}

TEST(LibraryRecord, numberColumns)
{
    const struct {
        const char *olh;
        const char *cycle;
        int16_t expectedOlh;
        int16_t expectedCycle;
    } rows[] = {
        {"58", "0", 58, 0}, {" 7", "9", 7, 9}, {"7 ", "5", 7, 5}, {"ab", "x", 0, 0},
        {"", "", 0, 0},     {"-4", "-", -4, 0}, {"4a", "1", 4, 1},
    };
    for (const auto &r : rows) {
        const VehicleRecord v = library::readRecord(line("x", "4", "I", "E", "Y", r.olh, "NBNNN", r.cycle, "N", "a.bmp"), kFolder);
        EXPECT_EQ(v.OLH, r.expectedOlh) << r.olh;
        EXPECT_EQ(v.Phasenlaenge, r.expectedCycle) << r.cycle;
    }
}

TEST(LibraryRecord, blankLineIsAnAllBlankVehicle)
{
    // An empty line pads every field with blanks. Its Path is the folder plus a separator, and its
    // list row is 51 blanks.
    const VehicleRecord v = library::readRecord(QByteArray(), kFolder);
    EXPECT_EQ(v.Label.text(), QString(40, QLatin1Char(' ')));
    EXPECT_EQ(v.Epoche.text(), QStringLiteral("   "));
    EXPECT_EQ(v.Uland.text(), QStringLiteral("   "));
    EXPECT_EQ(v.GT.text(), QStringLiteral("  "));
    EXPECT_EQ(v.OL.text(), QStringLiteral(" "));
    EXPECT_EQ(v.OLH, 0);
    EXPECT_EQ(v.Phasenlaenge, 0);
    EXPECT_EQ(v.Variations.text(), QStringLiteral(" "));
    EXPECT_EQ(v.Path, kFolder + platform::sep());
    EXPECT_EQ(library::listLine(v), QString(51, QLatin1Char(' ')));
}

TEST(LibraryRecord, shortLinesReadMissingColumnsAsBlank)
{
    const struct {
        QByteArray text;
        const char *label;
        const char *era;
        const char *type;
        const char *ol;
        int16_t olh;
        const char *path;
    } rows[] = {
        {"Short label", "Short label", "   ", "  ", " ", 0, "/lib/trains//"},
        {line("Loco", "4", "I", "E", "Y", "", "", "", "", "").left(49), "Loco", "4  ", "E ", "J", 0, "/lib/trains/E/"},
        {line("Loco", "4", "I", "E", "N", "5", "", "", "", "").left(50), "Loco", "4  ", "E ", "N", 5, "/lib/trains/E/"},
        {line("Loco", "4-5", "I", "VT", "N", "45", "YRNN", "", "", "").left(56), "Loco", "4-5", "VT", "N", 45,
         "/lib/trains/VT/"},
        {line("Loco", "4", "I", "E", "N", "45", "YRNNN", "2", "Y", "0001").left(62), "Loco", "4  ", "E ", "N", 45,
         "/lib/trains/consists/0001"},
    };
    for (const auto &r : rows) {
        const VehicleRecord v = library::readRecord(r.text, kFolder);
        EXPECT_EQ(v.Label.text(), QString::fromLatin1(r.label).leftJustified(40)) << r.text.constData();
        EXPECT_EQ(v.Epoche.text(), QString::fromLatin1(r.era)) << r.text.constData();
        EXPECT_EQ(v.GT.text(), QString::fromLatin1(r.type)) << r.text.constData();
        EXPECT_EQ(v.OL.text(), QString::fromLatin1(r.ol)) << r.text.constData();
        EXPECT_EQ(v.OLH, r.olh) << r.text.constData();
        EXPECT_EQ(v.Path, osPath(QString::fromLatin1(r.path))) << r.text.constData();
    }
}

TEST(LibraryRecord, listLineHasEraUnderItsHeading)
{
    const VehicleRecord v = library::readRecord(line("BR 218", "4-5", "FRG", "D", "N", "40", "NBNNN", "0", "N", "a.bmp"), kFolder);
    // 40 label characters, then " FRG", four blanks and "4-5": 51 characters, with the era
    // starting at index 48.
    const QString expected = QStringLiteral("BR 218").leftJustified(40) + QStringLiteral(" FRG    4-5");
    EXPECT_EQ(library::listLine(v), expected);
    ASSERT_EQ(expected.size(), 51);
    // The heading over the list: "Label", 34 blanks, "Country  Era".
    const QString heading = QStringLiteral("Label") + QString(34, QLatin1Char(' ')) + QStringLiteral("Country  Era");
    // The heading's "Era" also starts at index 48 (5 + 34 + 9), so the era lines up under it.
    EXPECT_EQ(expected.indexOf(QStringLiteral("4-5")), heading.indexOf(QStringLiteral("Era")));
}

// A Windows-1252 library's bytes read through the code page: in the record, the list and the
// bitmap's path. The five bytes the code page leaves undefined read as Latin-1 reads them.
TEST(LibraryRecord, aWindowsLibraryReadsThroughItsCodePage)
{
    // Bytes above 0x7F are converted as the test's comment describes. The same text must appear in
    // the label, at the start of the list line and in the file name inside Path.
    const VehicleRecord v = library::readRecord(
        line("\x80 \x84\x96\x8a \xC4 \x81\x9D", "3", "CH", "E", "Y", "52", "YBNNN", "0", "N", "\x80t\xE9.bmp"), kFolder);
    const QString label = QStringLiteral("\u20ac \u201e\u2013\u0160 \u00c4 \u0081\u009d").leftJustified(40);
    EXPECT_EQ(v.Label.text(), label);
    EXPECT_EQ(library::listLine(v).left(40), label);
    EXPECT_EQ(v.Path, kFolder + QStringLiteral("E") + platform::sep() + QStringLiteral("\u20act\u00e9.bmp"));
}

TEST(LibraryPaths, libBaseFromBitmapPath)
{
    const struct {
        const char *path;
        const char *base;
    } rows[] = {
        {"/lib/trains/E/br101.bmp", "/lib/trains"},
        {"/lib/trains/consists/00012.bmp", "/lib/trains"},
        {"D:/lib/trains/E/br101.bmp", "D:/lib/trains"},
        {"/lib/trains//", "/lib/trains"},
        {"a/b/c", "a"},
        {"/x/y", ""},
        {"E/br101.bmp", ""},
        {"/br101.bmp", ""},
        {"br101.bmp", ""},
        {"", ""},
    };
    // Drops the last two parts of the path, the file and its type folder. The result is empty when
    // nothing but the root or nothing at all is left: /x/y gives "", a/b/c gives a.
    for (const auto &r : rows)
        EXPECT_EQ(library::libBaseFromPath(osPath(QString::fromLatin1(r.path))), osPath(QString::fromLatin1(r.base)))
            << r.path;
}

TEST(LibraryPaths, libFolderFromLibraryFile)
{
    const struct {
        const char *file;
        const char *folder; // nullptr: the file's name has no extension
    } rows[] = {
        {"D:/lib/trains.txt", "D:/lib/trains/"},
        {"D:/my.lib/trains", nullptr},
        {"D:/my.lib/trains.txt", "D:/my.lib/trains/"},
        {"/home/u/lib.v2/trains.backup.txt", "/home/u/lib.v2/trains.backup/"},
        {"trains.", "trains/"},
        {".txt", nullptr},
        {"/home/u/.txt", nullptr},
        {"/home/u/trains", nullptr},
        {"", nullptr},
    };
    // The library file's folder is its path with the last extension of the name replaced by a
    // separator: trains.backup.txt gives trains.backup/. A dot in a folder name does not count,
    // and a name that starts with a dot or has no dot has no folder.
    for (const auto &r : rows) {
        const std::optional<QString> folder = library::libFolderFromFile(osPath(QString::fromLatin1(r.file)));
        if (!r.folder) {
            EXPECT_FALSE(folder.has_value()) << r.file;
            continue;
        }
        ASSERT_TRUE(folder.has_value()) << r.file;
        EXPECT_EQ(*folder, osPath(QString::fromLatin1(r.folder))) << r.file;
    }
}

class LibraryFile : public TempDirTest {};

TEST_F(LibraryFile, readsEveryLineBlankOnesToo)
{
    const QByteArray first = line("BR 101", "5", "FRG", "E", "Y", "58", "YLNNN", "0", "N", "br101.bmp");
    const QByteArray second = line("Train", "5", "FRG", "E", "Y", "58", "YLNNN", "0", "N", "00001.bmp");
    // The empty line between the two records is kept as a blank vehicle, so three records come
    // back and the middle one has the blank Path.
    const QString file = writeFile(QStringLiteral("trains.txt"), first + "\r\n\r\n" + second);
    QList<VehicleRecord> records;
    ASSERT_TRUE(library::readLibrary(file, kFolder, records).ok());
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].Path, osPath(QStringLiteral("/lib/trains/E/br101.bmp")));
    EXPECT_EQ(records[1].Path, kFolder + platform::sep());
    EXPECT_EQ(records[2].Path, osPath(QStringLiteral("/lib/trains/consists/00001.bmp")));
}

TEST_F(LibraryFile, failureLeavesRecordsAndNamesTheFile)
{
    const QString file = writeFile(QStringLiteral("trains.txt"), line("x", "4", "I", "E", "N", "40", "NBNNN", "0", "N", "a.bmp"));
    // The table starts with two records so that a failed read can be seen to leave it untouched.
    QList<VehicleRecord> records(2);
    records[0].Path = QStringLiteral("kept");
    // The read fails with this reason; the Status carries the file's path and the reason, and the
    // records are unchanged.
    platform::FileFaults::failAt(1, QStringLiteral("Disk on fire"));
    const platform::Status read = library::readLibrary(file, kFolder, records);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.path(), file);
    EXPECT_EQ(read.reason(), QStringLiteral("Disk on fire"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].Path, QStringLiteral("kept"));

    // A missing file fails the same way and also leaves the table at two records.
    const platform::Status missing = library::readLibrary(path(QStringLiteral("none.txt")), kFolder, records);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.path(), path(QStringLiteral("none.txt")));
    EXPECT_EQ(records.size(), 2);
}

// A file without lines leaves the table as it was; one with lines is read over the old table,
// a shorter library leaving none of its records behind.
TEST_F(LibraryFile, anEmptyFileKeepsTheTableAndAShorterOneReplacesIt)
{
    QList<VehicleRecord> records(3);
    records[0].Path = QStringLiteral("kept");
    // An empty file, one holding only the UTF-8 mark, and one holding only a Ctrl-Z all succeed
    // and change nothing.
    for (const QByteArray &empty : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\x1A")}) {
        ASSERT_TRUE(library::readLibrary(writeFile(QStringLiteral("trains.txt"), empty), kFolder, records).ok());
        ASSERT_EQ(records.size(), 3);
        EXPECT_EQ(records[0].Path, QStringLiteral("kept"));
    }
    // A one-line file replaces the table, so none of the three old records are left behind.
    const QString file = writeFile(QStringLiteral("trains.txt"), line("x", "4", "I", "E", "N", "40", "NBNNN", "0", "N", "a.bmp"));
    ASSERT_TRUE(library::readLibrary(file, kFolder, records).ok());
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].Path, osPath(QStringLiteral("/lib/trains/E/a.bmp")));
    EXPECT_EQ(records[0].Label.text(), QStringLiteral("x").leftJustified(40));
}

// Libraries as editors save them: in UTF-8 (with or without its mark) the columns are counted in
// characters; a lone CR ends a line; a Ctrl-Z that ends the file is no vehicle.
TEST_F(LibraryFile, readsALibraryAsEditorsSaveIt)
{
    const QString label = QStringLiteral("M\u00e4rklin gr\u00fcn \u20ac").leftJustified(40);
    // The label is padded in characters before encoding, so in UTF-8 the columns after it start at
    // character 40, not byte 40.
    const QByteArray utf8 = (label + QStringLiteral("3  CH E Y52YBNNN0Ngr\u00fcn.bmp")).toUtf8();
    const QByteArray plain = line("BR 101", "5", "FRG", "E", "Y", "58", "YLNNN", "0", "N", "br101.bmp");
    const QString path = osPath(QStringLiteral("/lib/trains/E/gr\u00fcn.bmp"));
    const struct {
        const char *name;
        QByteArray text;
        QStringList labels;
        QString lastPath;
    } rows[] = {
        {"UTF-8", plain + "\r\n" + utf8 + "\r\n", {QStringLiteral("BR 101"), label}, path},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8 + "\n" + plain, {label, QStringLiteral("BR 101")},
         osPath(QStringLiteral("/lib/trains/E/br101.bmp"))},
        {"CR only", plain + "\r" + plain + "\r", {QStringLiteral("BR 101"), QStringLiteral("BR 101")},
         osPath(QStringLiteral("/lib/trains/E/br101.bmp"))},
        {"ended by Ctrl-Z", plain + "\r\n" + utf8 + "\x1A", {QStringLiteral("BR 101"), label}, path},
    };
    for (const auto &row : rows) {
        const QString file = writeFile(QStringLiteral("trains.txt"), row.text);
        QList<VehicleRecord> records;
        ASSERT_TRUE(library::readLibrary(file, kFolder, records).ok()) << row.name;
        ASSERT_EQ(records.size(), row.labels.size()) << row.name;
        for (qsizetype i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].Label.text(), row.labels[i].leftJustified(40)) << row.name;
            // The columns after the label stand where the editor showed them.
            EXPECT_EQ(records[i].Uland.text(), QLatin1String(row.labels[i] == label ? "CH " : "FRG")) << row.name;
        }
        // The last record's path shows that the name column is also read in the file's own
        // encoding.
        EXPECT_EQ(records.last().Path, row.lastPath) << row.name;
    }
}
