/*
 * Tests the queue's file routines: undoing a train's addition, which drops the library's last line
 * and then the train's bitmap, and writing queue entries to an INI file as Windows-1252 CR LF
 * lines, either appended or replacing the file. Each test builds its files in the TempDirTest
 * folder, calls one routine and compares the resulting bytes, permissions and folder listing. The
 * failure tests go through the fixture's failEachOperation. It reruns a prepare step and the
 * routine, fails one operation after another with the reason "Disk on fire", and checks after each
 * failed run that the old file survived whole.
 */
#include "TestSupport.h"
#include "platform/CodePage.h"
#include "main/QueueFiles.h"
#include <QDir>
#include <QFile>
#include <functional>

using platform::Status;
using queuefiles::TrainUndo;

namespace {

class QueueFilesTest : public TempDirTest {
protected:
    // Only files are listed, so the Library folder holding the bitmaps never shows up; Hidden is
    // included so that a hidden leftover file would still be counted.
    QStringList folderContents() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The shared sweep, with `act` telling how its run went and `check` shown each failed run.
    int failEachOperation(const std::function<void()> &prepare, const std::function<Status()> &act,
                          const std::function<void(int n, const Status &)> &check)
    {
        // Shared by reference: each act run stores its result here, and checkRun reads it for that
        // same run.
        Status status;
        // A run with no failed operation must report success; a run where operation n failed must
        // report failure, and only then does the caller's check see it.
        const auto checkRun = [&](int n, bool failed) {
            if (!failed) {
                EXPECT_TRUE(status.ok()) << qPrintable(status.reason());
                return;
            }
            EXPECT_FALSE(status.ok()) << "operation " << n << " failed but success was reported";
            check(n, status);
        };
        // The qualified name reaches the free sweep from TestSupport rather than this member of
        // the same name; act's Status is kept in status so checkRun can judge it.
        return ::failEachOperation(prepare, [&] { status = act(); }, checkRun, QStringLiteral("Disk on fire"));
    }
};

// The entries as the queue keeps them, each turned into its line when it is queued.
Status writeEntries(const QString &ini, const QStringList &entries, bool append)
{
    // All lines are gathered into one buffer first, so one writeIniText call either appends them
    // or replaces the file with them.
    QByteArray text;
    for (const QString &entry : entries)
        queuefiles::appendIniLine(text, entry);
    return queuefiles::writeIniText(ini, text, append);
}

} // namespace

TEST_F(QueueFilesTest, undoTrainDropsTheLastLineAndBlankLines)
{
    // Each row gives the library's bytes, the line to undo and the bytes expected afterwards. For
    // example, "A\r\n\r\nB\r\nT\r\n" loses T and also the empty line, giving "A\r\nB\r\n". The
    // rows show that the file's own line breaks, a UTF-8 mark, a final Ctrl-Z and tab-only lines
    // survive, while lines of spaces go.
    const struct {
        const char *name;
        QByteArray before;
        QByteArray last;
        QByteArray after;
    } rows[] = {
        {"A, empty, B, T", "A\r\n\r\nB\r\nT\r\n", "T", "A\r\nB\r\n"},
        {"line feeds only, no final break", "A\n\nB\nT", "T", "A\nB\n"},
        {"lone CRs", "A\r\rB\rT\r", "T", "A\rB\r"},
        {"a UTF-8 library keeps its mark", "\xEF\xBB\xBFgr\xC3\xBCn\r\nT\r\n", "T", "\xEF\xBB\xBFgr\xC3\xBCn\r\n"},
        {"the mark stays when T was the one line", "\xEF\xBB\xBFT\r\n", "T", "\xEF\xBB\xBF"},
        {"a final Ctrl-Z stays last", "A\r\nT\r\n\x1A", "T", "A\r\n\x1A"},
        {"the one line T", "T\r\n", "T", ""},
        {"the one line T without a break", "T", "T", ""},
        {"lines of spaces go, a tab stays", "A\r\n   \r\n\t\r\n \r\nT\r\n", "T", "A\r\n\t\r\n"},
        {"blanks inside and around a line stay", "  A  B \r\nT\r\n", "T", "  A  B \r\n"},
        {"a last line of spaces is still the last", "A\r\nB\r\n   \r\n", "   ", "A\r\nB\r\n"},
        {"Latin-1 bytes are kept", "Z\xfcrich\r\nT\r\n", "T", "Z\xfcrich\r\n"},
    };
    for (const auto &row : rows) {
        const QString lib = writeFile(QStringLiteral("Library.txt"), row.before);
        // The bitmap lives in a subfolder, so the check below that lists only Library.txt proves
        // no temporary file is left beside the library.
        const QString bmp = writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
        Status failure;
        ASSERT_EQ(queuefiles::undoTrainAddition(lib, row.last, bmp, failure), TrainUndo::Undone) << row.name;
        EXPECT_EQ(readFile(lib), row.after) << row.name;
        EXPECT_EQ(folderContents(), QStringList{QStringLiteral("Library.txt")}) << "no temporary file left";
    }
}

TEST_F(QueueFilesTest, undoTrainKeepsTheLibrarysPermissions)
{
    const QString lib = writeFile(QStringLiteral("Library.txt"), "A\r\nT\r\n");
    const QString bmp = writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
    // 0x4000 | 0x2000 | 0x0040 in Qt's permission bits.
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(lib, perms));
    Status failure;
    ASSERT_EQ(queuefiles::undoTrainAddition(lib, "T", bmp, failure), TrainUndo::Undone);
    // 0x7777 without 0x0700 keeps the owner, group and other bits and drops the "user" bits, which
    // describe the running process rather than the file. The result must equal perms exactly, so
    // no bit was added or lost by the rewrite.
    const auto ownerGroupOther = QFileDevice::Permissions(0x7777) & ~QFileDevice::Permissions(0x0700);
    EXPECT_EQ(QFile::permissions(lib) & ownerGroupOther, perms);
}

TEST_F(QueueFilesTest, undoTrainRewritesInPlaceALibraryWhoseFolderTheUserCannotWrite)
{
    const QString folder = makeDir(QStringLiteral("saver"));
    const QString lib = writeFile(QStringLiteral("saver/Library.txt"), "A\r\nT\r\n");
    const QString bmp = writeFile(QStringLiteral("saver/consists/00004.bmp"), "BM");
    // The library and the consists folder stay reachable, but the library's own folder is not
    // writable for that user, so no file can be created beside the library.
    shareWithNobody(folder, {lib, path(QStringLiteral("saver/consists"))});
    // A death test runs the block in a child process, so becomeNobody changes only the child; exit
    // code 0 means the undo reported Undone and the library holds "A\r\n".
    EXPECT_EXIT(
        {
            becomeNobody();
            Status failure;
            const TrainUndo undo = queuefiles::undoTrainAddition(lib, "T", bmp, failure);
            std::_Exit(undo == TrainUndo::Undone && readFile(lib) == "A\r\n" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // 0x7755 gives the folder back the owner's and user's full rights once the child has finished.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
}

TEST_F(QueueFilesTest, undoTrainOfAMissingLibraryTouchesNothing)
{
    const QString lib = path(QStringLiteral("Gone.txt"));
    const QString bmp = writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
    Status failure;
    // A missing library is reported as LibraryGone; the bitmap is not deleted for it.
    EXPECT_EQ(queuefiles::undoTrainAddition(lib, "T", bmp, failure), TrainUndo::LibraryGone);
    EXPECT_FALSE(QFile::exists(lib)) << "nothing is made in its place";
    EXPECT_TRUE(QFile::exists(bmp));
}

// Erase Last goes by the tag alone: a single vehicle's entry and a train of another library are
// left; the train of the open library loses exactly the line and the bitmap the tag names.
TEST_F(QueueFilesTest, undoTrainOfAnEntryGoesByItsTagAlone)
{
    const QString lib = writeFile(QStringLiteral("Library.txt"), "A\r\nT 00004.bmp\r\n");
    const QString bmp = writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
    const QueueTag train{lib, "T 00004.bmp", bmp};
    Status failure;
    // An empty tag gives NotATrain and a tag for another library gives OtherLibrary; the checks
    // that follow confirm that neither call changed the library or the bitmap.
    EXPECT_EQ(queuefiles::undoTrainOf(QueueTag{}, lib, failure), TrainUndo::NotATrain);
    EXPECT_EQ(queuefiles::undoTrainOf(train, path(QStringLiteral("Other.txt")), failure), TrainUndo::OtherLibrary);
    EXPECT_EQ(readFile(lib), QByteArray("A\r\nT 00004.bmp\r\n"));
    EXPECT_TRUE(QFile::exists(bmp));
    EXPECT_EQ(queuefiles::undoTrainOf(train, lib, failure), TrainUndo::Undone);
    EXPECT_EQ(readFile(lib), QByteArray("A\r\n"));
    EXPECT_FALSE(QFile::exists(bmp));
}

TEST_F(QueueFilesTest, undoTrainRemovesTheLineAndThenTheBitmap)
{
    // The empty line between A and B goes as well, so only "A\r\nB\r\n" is left.
    const QString lib = writeFile(QStringLiteral("Library.txt"), "A\r\n\r\nB\r\nT 00004.bmp\r\n");
    const QString bmp = writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
    Status failure;
    EXPECT_EQ(queuefiles::undoTrainAddition(lib, "T 00004.bmp", bmp, failure), TrainUndo::Undone);
    EXPECT_EQ(readFile(lib), QByteArray("A\r\nB\r\n"));
    EXPECT_FALSE(QFile::exists(bmp));
}

TEST_F(QueueFilesTest, undoTrainTouchesNothingWhenTheLibraryEndsWithAnotherLine)
{
    // In each row the named line is not the very last one. In the third row the final line is
    // empty, so T is not last even though empty lines are otherwise dropped; an empty library has
    // no line to match at all.
    const struct {
        const char *name;
        QByteArray content;
    } rows[] = {
        {"another vehicle appended since", "A\r\nT 00004.bmp\r\nV\r\n"},
        {"an empty library", ""},
        {"the line only near the end", "T 00004.bmp\r\n\r\n"},
    };
    for (const auto &row : rows) {
        const QString lib = writeFile(QStringLiteral("Library.txt"), row.content);
        const QString bmp = writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
        Status failure;
        EXPECT_EQ(queuefiles::undoTrainAddition(lib, "T 00004.bmp", bmp, failure), TrainUndo::NotLast) << row.name;
        EXPECT_EQ(readFile(lib), row.content) << row.name;
        EXPECT_TRUE(QFile::exists(bmp)) << row.name << ": a train that stays in the library keeps its bitmap";
    }
}

TEST_F(QueueFilesTest, undoTrainLeavesTheLibraryWholeWhateverFails)
{
    const QByteArray before = "A\r\nT 00004.bmp\r\n";
    const QString lib = path(QStringLiteral("Library.txt"));
    const QString bmp = path(QStringLiteral("Library/consists/00004.bmp"));
    // Overwritten on every run, so the check callback sees the outcome of the run that just
    // failed.
    TrainUndo undo = TrainUndo::Undone;
    const int operations = failEachOperation(
        [&] {
            writeFile(QStringLiteral("Library.txt"), before);
            writeFile(QStringLiteral("Library/consists/00004.bmp"), "BM");
        },
        [&] {
            Status failure;
            undo = queuefiles::undoTrainAddition(lib, "T 00004.bmp", bmp, failure);
            return failure;
        },
        [&](int n, const Status &failure) {
            EXPECT_TRUE(QFile::exists(bmp)) << "operation " << n;
            EXPECT_EQ(failure.reason(), QStringLiteral("Disk on fire"));
            // BitmapKept means the library was already rewritten to "A\r\n" and only the bitmap's
            // removal failed.
            if (undo == TrainUndo::BitmapKept) {
                EXPECT_EQ(readFile(lib), QByteArray("A\r\n")) << "operation " << n;
            } else {
                // Any other failure must be LibraryKept: the library is byte for byte as before,
                // the failure names it, and no temporary file is left.
                EXPECT_EQ(undo, TrainUndo::LibraryKept) << "operation " << n;
                EXPECT_EQ(failure.path(), lib);
                EXPECT_EQ(readFile(lib), before) << "operation " << n << ": the bitmap goes only after its line";
                EXPECT_EQ(folderContents(), QStringList{QStringLiteral("Library.txt")}) << "operation " << n;
            }
        });
    // An undo makes at least four operations that can fail, so the sweep tried at least that many
    // failure points.
    EXPECT_GE(operations, 4);
}

TEST_F(QueueFilesTest, appendCreatesAMissingIniFile)
{
    const QString ini = path(QStringLiteral("USER_BMP.INI"));
    ASSERT_TRUE(writeEntries(ini, {QStringLiteral("E1"), QStringLiteral("E2")}, true).ok());
    // Each entry becomes one line ended by CR LF.
    EXPECT_EQ(readFile(ini), QByteArray("E1\r\nE2\r\n"));
}

TEST_F(QueueFilesTest, appendKeepsEveryByteAndStartsALineOfItsOwn)
{
    // If the old file lacks a final break, a CR LF is added first so E1 starts a line of its own.
    // A file ending in a lone line feed keeps it, while the new lines still use CR LF; an empty
    // file gets no leading break.
    const struct {
        const char *name;
        QByteArray before;
        QByteArray after;
    } rows[] = {
        {"ends with CR LF", "[old]\r\nX\r\n", "[old]\r\nX\r\nE1\r\nE2\r\n"},
        {"ends without a line break", "[old]\r\nX", "[old]\r\nX\r\nE1\r\nE2\r\n"},
        {"ends with a line feed", "X\n", "X\nE1\r\nE2\r\n"},
        {"empty", "", "E1\r\nE2\r\n"},
    };
    for (const auto &row : rows) {
        const QString ini = writeFile(QStringLiteral("USER_BMP.INI"), row.before);
        ASSERT_TRUE(writeEntries(ini, {QStringLiteral("E1"), QStringLiteral("E2")}, true).ok());
        EXPECT_EQ(readFile(ini), row.after) << row.name;
    }
}

TEST_F(QueueFilesTest, replaceLeavesExactlyTheEntriesInQueueOrder)
{
    const QString ini = writeFile(QStringLiteral("USER_BMP.INI"), "[old]\r\nold entry\r\nmore\r\nand more\r\n");
    // Replace mode drops all old lines; the duplicate /a.bmp entry is kept, in queue order.
    const QStringList entries = {QStringLiteral("{LocoStart}FILE=/a.bmp;{LocoEnd}"),
                                 QStringLiteral("{LocoStart}FILE=/b.bmp;{LocoEnd}"),
                                 QStringLiteral("{LocoStart}FILE=/a.bmp;{LocoEnd}")};
    ASSERT_TRUE(writeEntries(ini, entries, false).ok());
    EXPECT_EQ(readFile(ini), QByteArray("{LocoStart}FILE=/a.bmp;{LocoEnd}\r\n"
                                        "{LocoStart}FILE=/b.bmp;{LocoEnd}\r\n"
                                        "{LocoStart}FILE=/a.bmp;{LocoEnd}\r\n"));
}

TEST_F(QueueFilesTest, entriesAreWrittenAsWindows1252)
{
    const QString ini = path(QStringLiteral("USER_BMP.INI"));
    ASSERT_TRUE(writeEntries(ini, {QStringLiteral("LABEL=Z\u00fcrich \u20ac\u201e\u2013\u0160;")}, false).ok());
    // In Windows-1252, ü is 0xFC, € is 0x80, „ is 0x84, – is 0x96 and Š is 0x8A.
    EXPECT_EQ(readFile(ini), QByteArray("LABEL=Z\xfcrich \x80\x84\x96\x8a;\r\n"));
}

// A long queue is written piece by piece: entries across the pieces' borders, one entry longer
// than a piece and characters Windows-1252 lacks must come out as one whole encoding would give them.
TEST_F(QueueFilesTest, aLongQueueIsWrittenWholeInEitherMode)
{
    QStringList entries;
    // Labels of 0 to 96 x's make the entries differ in length, so entry borders fall at varying
    // places in the written pieces.
    for (int i = 0; i < 3000; ++i)
        entries << QStringLiteral("{LocoStart}FILE=/lib/%1.bmp;LABEL=Z\u00fcrich %2;{LocoEnd}")
                       .arg(i, 5, 10, QLatin1Char('0'))
                       .arg(QString(i % 97, QLatin1Char('x')));
    // Ł and ź have no Windows-1252 byte, so this entry tests unmappable characters.
    entries[1234] = QStringLiteral("LABEL=\u20ac \u0141\u00f3d\u017a;");
    entries[2000] = QString(400 * 1024, QLatin1Char('L'));
    QByteArray expected;
    // The expected bytes come from encoding each whole entry on its own, so piecewise writing must
    // give the same bytes whatever toWindows1252 does with unmappable characters.
    for (const QString &e : entries)
        expected += platform::toWindows1252(e) + "\r\n";
    for (const bool append : {true, false}) {
        const QString ini = writeFile(QStringLiteral("USER_BMP.INI"), "[old]\r\n");
        ASSERT_TRUE(writeEntries(ini, entries, append).ok());
        EXPECT_EQ(readFile(ini), append ? "[old]\r\n" + expected : expected) << (append ? "append" : "replace");
    }
}

TEST_F(QueueFilesTest, aFailingIniWriteKeepsTheOldFile)
{
    const QByteArray before = "[old]\r\nX";
    const QString ini = path(QStringLiteral("USER_BMP.INI"));
    // Both modes are swept; in each, a failed write must leave the old bytes, report the INI's
    // path and leave no extra file.
    for (const bool append : {true, false}) {
        const int operations = failEachOperation(
            [&] { writeFile(QStringLiteral("USER_BMP.INI"), before); },
            [&] { return writeEntries(ini, {QStringLiteral("E1"), QStringLiteral("E2")}, append); },
            [&](int n, const Status &status) {
                EXPECT_EQ(readFile(ini), before) << (append ? "append" : "replace") << ", operation " << n;
                EXPECT_EQ(status.path(), ini);
                EXPECT_EQ(folderContents(), QStringList{QStringLiteral("USER_BMP.INI")});
            });
        // Each mode makes at least two operations that can fail.
        EXPECT_GE(operations, 2);
    }
}

TEST_F(QueueFilesTest, aFailingAppendToAMissingFileLeavesNothingWritten)
{
    const QString ini = path(QStringLiteral("USER_BMP.INI"));
    failEachOperation([&] { QFile::remove(ini); },
                      [&] { return writeEntries(ini, {QStringLiteral("E1")}, true); },
                      [&](int n, const Status &) {
                          // The file is removed before each run, so after a failed append readFile
                          // must come back empty: no entry bytes may have reached the file.
                          EXPECT_TRUE(readFile(ini).isEmpty()) << "operation " << n;
                      });
}

TEST_F(QueueFilesTest, writingIntoAMissingFolderFailsNamingTheFile)
{
    const QString ini = path(QStringLiteral("nowhere/USER_BMP.INI"));
    // With the folder missing, both modes must fail, name the INI itself in the status and give a
    // non-empty reason.
    for (const bool append : {true, false}) {
        const Status status = writeEntries(ini, {QStringLiteral("E1")}, append);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.path(), ini);
        EXPECT_FALSE(status.reason().isEmpty());
    }
}
