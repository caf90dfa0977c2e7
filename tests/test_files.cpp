/*
 * Tests the platform file helpers: line splitting, reads that report the system's reason, appends
 * and atomic or in-place writes that put the old content back on failure, removal, existence
 * checks, case-blind listing and lookup, and path joining. Failures are forced in two ways.
 * FileFaults makes a chosen counted operation fail with a given reason. underSizeLimit caps file
 * size so the system takes part of a write and refuses the rest. Each FilesTest works in its own
 * temporary folder, reached through path, writeFile and makeDir.
 */
#include "TestSupport.h"
#include "platform/FileFaults.h"
#include "platform/Files.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace platform;

// Fixture that adds a folder listing, so a test can check that a failed write leaves no temporary
// file behind.
class FilesTest : public TempDirTest {
protected:
    // Every name in the test folder, to see that no temporary file is left behind.
    QStringList folderContents() const
    {
        // Hidden names are included, because a temporary file may start with a dot. Sorting by
        // name lets two listings compare equal whatever order the directory returns.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// CRLF, a lone LF and a lone CR each end a line, and a final break adds no empty last line. Only
// CR followed by LF counts as one break. LF then CR is two: "a\n\rb" gives "a", "", "b".
TEST(Lines, everyKindOfLineEndEndsALine)
{
    struct Case {
        QByteArray data;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"  \r\n", {"  "}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\rb\n\r", {"a", "", "b", ""}},
        {"a\n\rb\r\n\nc", {"a", "", "b", "", "c"}},
    };
    // The input is streamed into the failure message so a failing case can be found.
    for (const Case &c : cases)
        EXPECT_EQ(splitLines(c.data), c.lines) << c.data.toStdString();
}

TEST_F(FilesTest, readFailuresNameTheFileAndTheSystemReason)
{
    // The buffer is filled beforehand so the test can see that a failed read leaves it untouched.
    QByteArray data("kept");
    const Status missing = readAll(path(QStringLiteral("none.txt")), data);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.path(), path(QStringLiteral("none.txt")));
    // The reason is the system's own error text, here the one for a missing file.
    EXPECT_EQ(missing.reason(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(data, QByteArray("kept"));

    const Status folder = readAll(makeDir(QStringLiteral("sub")), data);
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.reason(), QStringLiteral("Is a directory"));

    const QString file = writeFile(QStringLiteral("a.txt"), "x\r\n");
    // The first counted operation fails, and the given text becomes the reason instead of a system
    // message.
    FileFaults::failAt(1, QStringLiteral("Disk on fire"));
    const Status injected = readAll(file, data);
    EXPECT_EQ(injected.reason(), QStringLiteral("Disk on fire"));
    EXPECT_EQ(data, QByteArray("kept"));
}

// A file that does not end in a line break first gets CRLF. A file ending in a lone CR gets only
// the LF it lacks, and an empty file gets nothing before the text.
TEST_F(FilesTest, appendStartsAFreshLineAfterAFileWithoutFinalBreak)
{
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"", "a\r\nb\r\n"},
        {"x", "x\r\na\r\nb\r\n"},
        {"x\n", "x\na\r\nb\r\n"},
        {"x\r\n", "x\r\na\r\nb\r\n"},
        {"x\r", "x\r\na\r\nb\r\n"}, // a lone CR only lacks its LF
    };
    for (const Case &c : cases) {
        // lib.txt is rewritten on each round, so every case starts from its own `before` content.
        const QString file = writeFile(QStringLiteral("lib.txt"), c.before);
        ASSERT_TRUE(appendText(file, "a\r\nb\r\n"));
        EXPECT_EQ(readFile(file), c.after) << c.before.toStdString();
    }
}

TEST_F(FilesTest, appendCreatesAMissingFile)
{
    const QString file = path(QStringLiteral("new.txt"));
    ASSERT_TRUE(appendText(file, "only\r\n"));
    EXPECT_EQ(readFile(file), QByteArray("only\r\n"));
}

// failEachOperation is given the append as the action and calls `check` with whether that run
// failed. On each failed run the status must carry the injected reason and the file must still
// read "old". The count it returns must be at least 2.
TEST_F(FilesTest, appendFailureCutsTheFileBack)
{
    const QString file = writeFile(QStringLiteral("lib.txt"), "old");
    Status status;
    const auto check = [&](int, bool failed) {
        if (!failed)
            return;
        EXPECT_FALSE(status);
        EXPECT_EQ(status.reason(), QStringLiteral("No space left on device"));
        EXPECT_EQ(readFile(file), QByteArray("old"));
    };
    EXPECT_GE(failEachOperation([] {}, [&] { status = appendText(file, "a\r\nb\r\n"); }, check,
                                QStringLiteral("No space left on device")),
              2);
    // A file that did not exist before is not left behind empty.
    FileFaults::failAt(2);
    EXPECT_FALSE(appendText(path(QStringLiteral("new.txt")), "a\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.txt"))));
}

// Runs `write` with files limited to 20 bytes: the system takes part of a longer write and
// then refuses the rest, the way a disk that fills up does.
template<typename Write>
Status underSizeLimit(Write write)
{
    // If the current limit cannot be read, the write is not run and a failure with an empty path
    // comes back.
    rlimit old{};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0)
        return Status::failure(QString(), QStringLiteral("no limit"));
    // SIGXFSZ would otherwise end the process when a write passes the limit. Ignoring it makes the
    // write fail with "File too large" instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered, so the old value can be set back afterwards.
    tight.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &tight);
    const Status status = write();
    // The limit and the signal handler are both restored before returning, so later tests write
    // normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return status;
}

TEST_F(FilesTest, appendCutsBackWhatAFailedWriteLeftPartWay)
{
    const QString file = writeFile(QStringLiteral("lib.txt"), "0123456789");
    // The file holds 10 bytes and 102 are appended. The 20-byte limit lets 10 of them in and
    // refuses the rest, so appendText must cut the file back to its original 10 bytes.
    const Status status = underSizeLimit([&] { return appendText(file, QByteArray(100, 'x') + "\r\n"); });
    EXPECT_FALSE(status);
    EXPECT_EQ(status.reason(), QStringLiteral("File too large"));
    EXPECT_EQ(readFile(file), QByteArray("0123456789"));
}

TEST_F(FilesTest, writeAtomicKeepsTheOldFileWhenTheWriteFailsPartWay)
{
    const QString file = writeFile(QStringLiteral("lib.txt"), "0123456789");
    const QStringList before = folderContents();
    // 100000 bytes far exceed the limit. The old file must stay, and an unchanged folder listing
    // shows the temporary file was removed.
    const Status status = underSizeLimit([&] { return writeAtomic(file, QByteArray(100000, 'x')); });
    EXPECT_FALSE(status);
    EXPECT_EQ(status.reason(), QStringLiteral("File too large"));
    EXPECT_EQ(readFile(file), QByteArray("0123456789"));
    EXPECT_EQ(folderContents(), before);
}

TEST_F(FilesTest, writeInPlaceWhereTheFolderTakesNoTemporaryFile_andPutBackTheOldOnFailure)
{
    // A folder that its user cannot write to, holding a file that the user can, reached also
    // through a link from a folder the user can write to; the user's temporary folder is ours.
    const QString folder = makeDir(QStringLiteral("saver"));
    // The file is written through the fixture before the folder loses its write permission.
    const QString file = writeFile(QStringLiteral("saver/USER_BMP.INI"), "0123456789");
    const QString link = makeDir(QStringLiteral("mine")) + QStringLiteral("/USER_BMP.INI");
    QFile::link(file, link);
    const QString locked = writeFile(QStringLiteral("saver/locked.ini"), "0123456789");
    const QString temp = makeDir(QStringLiteral("temp"));
    shareWithNobody(folder, {file, path(QStringLiteral("mine")), temp});
    const QByteArray old = "0123456789", large(30, 'o'), tooLong(100, 'x');
    const QString damaged = QStringLiteral("Injected failure\nUSER_BMP.INI is damaged: its old content is kept in %1.");
    const struct {
        const char *name;
        QString to;
        QByteArray before, data;
        std::optional<FileOp> failing; // every operation of this kind on the file fails
        QString reason; // %1 the copy
        QByteArray after; // the file's, or the kept copy's when there is one
    } rows[] = {
        {"written in place", file, old, "new\r\n", {}, QString(), "new\r\n"},
        {"through a link", link, old, "new\r\n", {}, QString(), "new\r\n"},
        {"cut short, put back", file, old, tooLong, {}, QStringLiteral("File too large"), old},
        {"put back refused: the copy stays", file, old, "new\r\n", FileOp::Write, damaged, old},
        {"no copy of what the limit refuses", file, large, "new\r\n", {}, QStringLiteral("File too large"), large},
        {"no copy of what cannot be read", file, old, "new\r\n", FileOp::Read, QStringLiteral("Injected failure"), old},
        {"a file that may not be written is left alone", locked, old, "new\r\n", {}, QStringLiteral("Permission denied"), old},
    };
    // The block runs in a child process, so becomeNobody and the TMPDIR change do not reach the
    // test process. Success is reported only through the exit code, and failing rows are printed
    // to stderr.
    EXPECT_EXIT(
        {
            becomeNobody();
            qputenv("TMPDIR", QFile::encodeName(temp));
            bool passed = true;
            for (const auto &row : rows) {
                // Every row starts from its own content and a fresh fault setup.
                writeFile(file, row.before);
                FileFaults::reset();
                if (row.failing)
                    FileFaults::failOn(*row.failing, file);
                // Rows aimed at `link` write through the symbolic link. A row's `tooLong` data of
                // 100 bytes exceeds the 20-byte limit.
                const Status status = underSizeLimit([&] { return writeAtomicOrInPlace(row.to, row.data); });
                const QStringList copies = QDir(temp).entryList(QDir::Files | QDir::Hidden);
                // With no kept copy in the temporary folder, the file itself is compared with the
                // row's `after`.
                const QString copy = copies.isEmpty() ? file : temp + QLatin1Char('/') + copies.first();
                // Only the row whose put-back write is refused expects a copy to remain.
                const bool kept = row.reason == damaged;
                // The reason must match with %1 replaced by the copy's native path. Besides that,
                // the content must be right, the copy count must fit the row, the link must still
                // be a link (written through, not replaced), and the locked file must be
                // unchanged.
                const bool ok = status.reason() == QString(row.reason).replace(QStringLiteral("%1"), nativePath(copy))
                                && readFile(copy) == row.after && copies.size() == (kept ? 1 : 0)
                                && QFileInfo(link).isSymLink() && readFile(locked) == old;
                if (!ok)
                    fprintf(stderr, "%s: %s\n", row.name, qPrintable(status.reason()));
                passed = passed && ok;
                // Copies are removed so the next row counts only its own.
                for (const QString &name : copies)
                    QFile::remove(temp + QLatin1Char('/') + name);
            }
            std::_Exit(passed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Gives the owner and user read, write and search, and group and others read and search, so
    // the fixture can remove the folder.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
}

TEST_F(FilesTest, appendToAFullDeviceReportsTheSystemReason)
{
    // Writing to /dev/full always fails for lack of space, so the test is skipped where it is
    // missing or not writable.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full here";
    const Status status = appendText(QStringLiteral("/dev/full"), "a\r\n");
    EXPECT_FALSE(status);
    EXPECT_EQ(status.reason(), QStringLiteral("No space left on device"));
}

TEST_F(FilesTest, appendIntoAFolderFails)
{
    // The folder takes the file's name. The failed append must leave it a folder.
    const QString folder = makeDir(QStringLiteral("lib.txt"));
    EXPECT_FALSE(appendText(folder, "a\r\n"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FilesTest, writeAtomicFailureAtEachStepLeavesTheOldFile)
{
    const QString file = writeFile(QStringLiteral("lib.txt"), "old\r\n");
    // Unusual permissions are set so the test can check that a successful atomic write keeps them.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QStringList before = folderContents();
    Status status;
    // On the run without a fault the write must succeed. On every faulted run, the error must name
    // the file, the old content must remain and no new entry may be left in the folder.
    const auto check = [&](int, bool failed) {
        if (!failed) {
            ASSERT_TRUE(status);
            return;
        }
        EXPECT_FALSE(status);
        EXPECT_EQ(status.path(), file);
        EXPECT_EQ(readFile(file), QByteArray("old\r\n"));
        EXPECT_EQ(folderContents(), before);
    };
    // Exactly 3 is expected from failEachOperation. The last, unfaulted run leaves "new\r\n".
    EXPECT_EQ(failEachOperation([] {}, [&] { status = writeAtomic(file, "new\r\n"); }, check, QStringLiteral("Injected")),
              3);
    EXPECT_EQ(readFile(file), QByteArray("new\r\n"));
    // ReadUser and WriteUser also appear because the test's user owns the file, and Qt reports the
    // current user's access in those bits.
    EXPECT_EQ(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser
                                            | QFile::WriteUser);
}

TEST_F(FilesTest, writeBelowAFileFails)
{
    const QString file = writeFile(QStringLiteral("plain"), "x");
    // A path below a regular file cannot be created. Only a non-empty reason is required.
    const Status status = writeAtomic(file + QStringLiteral("/inner.txt"), "y");
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.reason().isEmpty());
    EXPECT_EQ(readFile(file), QByteArray("x"));
}

TEST_F(FilesTest, removeCountsAGoneFileAsRemoved)
{
    const QString file = writeFile(QStringLiteral("a.txt"), "x");
    // The first counted operation fails, so the first removal fails and the file stays.
    FileFaults::failAt(1);
    EXPECT_FALSE(removeFile(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(removeFile(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    // Removing a file that is already gone still counts as success.
    EXPECT_TRUE(removeFile(file));
}

TEST_F(FilesTest, onlyVisibleOrdinaryFilesExist)
{
    writeFile(QStringLiteral("a.bmp"), "x");
    writeFile(QStringLiteral(".hidden"), "x");
    makeDir(QStringLiteral("folder.bmp"));
    EXPECT_TRUE(fileExists(path(QStringLiteral("a.bmp"))));
    // The check is case-sensitive: A.BMP does not match a.bmp.
    EXPECT_FALSE(fileExists(path(QStringLiteral("A.BMP"))));
    EXPECT_FALSE(fileExists(path(QStringLiteral(".hidden"))));
    EXPECT_FALSE(fileExists(path(QStringLiteral("folder.bmp"))));
    EXPECT_FALSE(fileExists(path(QStringLiteral("none"))));
    EXPECT_TRUE(folderExists(path(QStringLiteral("folder.bmp"))));
    EXPECT_FALSE(folderExists(path(QStringLiteral("a.bmp"))));
    // A failed check reads as "does not exist".
    FileFaults::failAt(1);
    EXPECT_FALSE(fileExists(path(QStringLiteral("a.bmp"))));
}

TEST_F(FilesTest, listsMatchingFilesWithoutRegardToCase)
{
    for (const char *name : {"b.bmp", "A.BMP", "c.txt", "a_SAR.Bmp", ".h.bmp"})
        writeFile(QString::fromLatin1(name), "x");
    makeDir(QStringLiteral("d.bmp"));
    makeDir(QStringLiteral("Zeta"));
    makeDir(QStringLiteral("alpha"));
    QStringList names;
    // The pattern matches regardless of case. Hidden files and folders are skipped, and names come
    // out sorted without regard to case.
    ASSERT_TRUE(listFiles(m_dir.path(), QStringLiteral("*.bmp"), names));
    EXPECT_EQ(names, QStringList({"A.BMP", "a_SAR.Bmp", "b.bmp"}));
    writeFile(QStringLiteral("README"), "x");
    // "*.*" also matches README, which has no dot.
    ASSERT_TRUE(listFiles(m_dir.path(), QStringLiteral("*.*"), names));
    EXPECT_EQ(names, QStringList({"A.BMP", "a_SAR.Bmp", "b.bmp", "c.txt", "README"}));
    // A semicolon separates several patterns. Results are merged into one sorted list, and each
    // call replaces `names`.
    ASSERT_TRUE(listFiles(m_dir.path(), QStringLiteral("*.TXT;b.*"), names));
    EXPECT_EQ(names, QStringList({"b.bmp", "c.txt"}));
    // Folders sort the same case-blind way: alpha, d.bmp, Zeta.
    ASSERT_TRUE(listFolders(m_dir.path(), names));
    EXPECT_EQ(names, QStringList({"alpha", "d.bmp", "Zeta"}));
}

TEST_F(FilesTest, listingAMissingFolderFailsWithAReason)
{
    // `names` is filled beforehand to show that a failed listing leaves it untouched.
    QStringList names{"kept"};
    const Status status = listFiles(path(QStringLiteral("none")), QStringLiteral("*.*"), names);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.reason(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(names, QStringList{"kept"});
    const QString file = writeFile(QStringLiteral("f"), "x");
    // Listing folders inside a regular file reports "Not a directory".
    EXPECT_EQ(listFolders(file, names).reason(), QStringLiteral("Not a directory"));
}

TEST_F(FilesTest, findsAFileWhoseNameDiffersInCase)
{
    const QString loco = writeFile(QStringLiteral("E/LOCO.BMP"), "x");
    FileFaults::reset();
    // Finding a name that differs in case passes through exactly one counted operation, as the
    // count after reset shows.
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("e/loco.bmp"))), loco);
    EXPECT_EQ(FileFaults::count(), 1);
    // A relative path is answered as a relative path.
    EXPECT_EQ(findFileAnyCase(QStringLiteral("e/Loco.bmp")), QStringLiteral("E/LOCO.BMP"));
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("e/none.bmp"))), QString());
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("x/loco.bmp"))), QString());
    EXPECT_EQ(findFileAnyCase(QString()), QString());
    // A batch answers as the single look-ups do.
    const QStringList batch{path(QStringLiteral("e/loco.bmp")), path(QStringLiteral("e/none.bmp")),
                            path(QStringLiteral("x/loco.bmp")), loco};
    EXPECT_EQ(findFilesAnyCase(batch), (QStringList{loco, QString(), QString(), loco}));
    // A failure at the first counted operation makes even an exact path report no match.
    FileFaults::failAt(1);
    EXPECT_EQ(findFileAnyCase(loco), QString());
}

// On a case-sensitive file system T and t are separate folders, each holding two names that differ
// only in case.
TEST_F(FilesTest, findPrefersTheExactNameThenTheFirstInOrder)
{
    writeFile(QStringLiteral("T/a.bmp"), "1");
    writeFile(QStringLiteral("T/A.BMP"), "2");
    writeFile(QStringLiteral("t/A.bmp"), "3");
    writeFile(QStringLiteral("t/a.BMP"), "4");
    makeDir(QStringLiteral("f/x.bmp"));
    writeFile(QStringLiteral("f/X.BMP"), "5");
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("T/a.bmp"))), path(QStringLiteral("T/a.bmp")));
    // Without an exact match the first name in byte order wins: "A.bmp" comes before "a.BMP"
    // because 'A' sorts before 'a'.
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("t/a.bmp"))), path(QStringLiteral("t/A.bmp")));
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("t/A.BMP"))), path(QStringLiteral("t/A.bmp")));
    // A folder of the exact name is no file: the file of another case is taken.
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("f/x.bmp"))), path(QStringLiteral("f/X.BMP")));
    // Blanks and dots that end the name are ignored, as Windows ignores them.
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("t/a.bmp . "))), path(QStringLiteral("t/A.bmp")));
    // The batch form trims trailing blanks the same way.
    EXPECT_EQ(findFilesAnyCase({path(QStringLiteral("T/a.bmp  "))}), QStringList{path(QStringLiteral("T/a.bmp"))});
    // A name made only of blanks and dots trims to nothing, so nothing is found.
    EXPECT_EQ(findFileAnyCase(path(QStringLiteral("t/ . "))), QString());
}

TEST(Paths, joinAndSplit)
{
    EXPECT_EQ(sep(), QLatin1Char('/'));
    EXPECT_EQ(joinPath(QStringLiteral("/lib"), QStringLiteral("E")), QStringLiteral("/lib/E"));
    EXPECT_EQ(joinPath(QStringLiteral("/lib/"), QStringLiteral("E")), QStringLiteral("/lib/E"));
    // Doubled separators at the join are collapsed to one.
    EXPECT_EQ(joinPath(QStringLiteral("/lib//"), QStringLiteral("/E")), QStringLiteral("/lib/E"));
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("E")), QStringLiteral("/E"));
    // An empty folder part gives the name alone.
    EXPECT_EQ(joinPath(QString(), QStringLiteral("E")), QStringLiteral("E"));
    EXPECT_EQ(fileNameOf(QStringLiteral("/lib/E/loco.bmp")), QStringLiteral("loco.bmp"));
    EXPECT_EQ(fileNameOf(QStringLiteral("loco.bmp")), QStringLiteral("loco.bmp"));
    // A path ending in a separator has no file name.
    EXPECT_EQ(fileNameOf(QStringLiteral("/lib/")), QString());
    // With '/' as the separator, nativePath leaves the path unchanged.
    EXPECT_EQ(nativePath(QStringLiteral("/lib/E")), QStringLiteral("/lib/E"));
}
