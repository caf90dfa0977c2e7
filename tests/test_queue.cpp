/*
 * Tests the main window's queue of USER_BMP.INI entries and the commands that fill, shrink and
 * write it. cmdUpd builds the selected vehicle's entry and adds it to lstOriginalFile, with a
 * matching tag in queueTags(). Erase Last (Command1) takes the last entry off. When that entry's
 * tag marks it as the add-consist window's, Erase Last also takes the train's line out of the
 * library and its item off the vehicle list, and deletes its frame-0 bitmap last. Append
 * (Command3) and Replace (Command4) write the queue to gIniPath after an OK/Cancel question and
 * empty the queue once the write succeeds. ScriptedPrompts records each message and answers each
 * question, and FileFaults makes chosen file operations fail.
 */
#include "WindowTestSupport.h"
#include "main/frmBrenvik.h"
#include "platform/FileFaults.h"
#include "ScriptedPrompts.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PictureBox.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::FileFaults;

namespace {

// kTrainLine is the line the train's tag carries; it has to still be the library's last line for
// Erase Last to undo the train.
const QByteArray kLineA = libraryLine({"BR 101", "5", "FRG", "E", "Y58YLNNN0N", "br101.bmp"});
const QByteArray kLineB = libraryLine({"Re 4/4 II", "4-5", "CH", "E", "Y58YRNNN0N", "re44.bmp"});
const QByteArray kTrainLine = libraryLine({"My train", "5", "FRG", "E", "Y50YRNNN3N", "00002_0.bmp"});

// A library whose last line is an animated pantograph train the add-consist window just made,
// with its four frames, its pantograph picture and an older train beside it.
struct TrainLibrary {
    QString file;
    QString folder;       // the bitmap folder, ending in the separator
    QString trainBitmap;  // frame 0, the FILE of the train's entry
    // The queue text for the train, whose FILE value is trainBitmap.
    QString entry;
    QByteArray before;    // the library as written
    // Only lines A and B remain: the blank and whitespace-only lines go along with the train's
    // line.
    QByteArray after;     // the library once the train is undone
};

// Erase Last must leave each of these and delete only 00002_0.bmp, the train's frame 0.
const QStringList kStayingBitmaps{QStringLiteral("00001.bmp"), QStringLiteral("00002_1.bmp"),
                                  QStringLiteral("00002_2.bmp"), QStringLiteral("00002_3.bmp"),
                                  QStringLiteral("00002_0_SAR.bmp")};

class QueueTest : public MainWindowTest {
protected:
    // A new window on fresh state, as a new start of the program.
    void restart() { startWindow(); }

    QStringList queue() const { return window->lstOriginalFile->items(); }

    TrainLibrary makeTrainLibrary(const QString &dir)
    {
        TrainLibrary lib;
        // Five lines, two of them blank or whitespace-only, so the vehicle list holds five items
        // and the train is record 5.
        lib.before = kLineA + "\r\n\r\n   \r\n" + kLineB + "\r\n" + kTrainLine + "\r\n";
        lib.after = kLineA + "\r\n" + kLineB + "\r\n";
        lib.file = writeFile(dir + QStringLiteral("/trains.txt"), lib.before);
        lib.folder = path(dir + QStringLiteral("/trains/"));
        // The bitmaps only need to exist; "BM" is all they hold.
        for (const QString &name : kStayingBitmaps + QStringList{QStringLiteral("00002_0.bmp")})
            writeFile(dir + QStringLiteral("/trains/consists/") + name, "BM");
        lib.trainBitmap = lib.folder + QStringLiteral("consists/00002_0.bmp");
        lib.entry = QStringLiteral("{LocoStart}FILE=") + lib.trainBitmap
            + QStringLiteral(";LABEL=My train;GT=E;EPOCHE=5;ULAND=FRG;OL=J;OLH=8;SAR=J;RICHTUNG=R;PHASENLAENGE=3;"
                             "ZG=63;SELECTED=1;{LocoEnd}");
        return lib;
    }

    // Opens the library and queues the train's entry as the add-consist window does.
    void queueTrain(const TrainLibrary &lib)
    {
        open(lib.file);
        // The tag carries the library, the train's line and its bitmap. It is what marks the entry
        // as the add-consist window's, and what Erase Last uses to find the files.
        window->addEntry(lib.entry, QueueTag{lib.file, kTrainLine, lib.trainBitmap});
        // Messages from opening are cleared so each test sees only its own.
        prompts.clear();
    }

    // Only the queue changed: library, bitmaps and vehicle list are as they were.
    void expectOnlyTheQueueChanged(const TrainLibrary &lib, int listCount)
    {
        // The whole byte content is compared, so even dropped blank lines would fail here.
        EXPECT_EQ(readFile(lib.file), lib.before);
        EXPECT_TRUE(QFileInfo::exists(lib.trainBitmap));
        EXPECT_EQ(window->lstSource->ListCount(), listCount);
        EXPECT_TRUE(prompts.messages.isEmpty());
    }

    // Checks each of kStayingBitmaps, naming the one missing.
    void expectTheOthersStay(const TrainLibrary &lib)
    {
        for (const QString &name : kStayingBitmaps)
            EXPECT_TRUE(QFileInfo::exists(lib.folder + QStringLiteral("consists/") + name)) << qPrintable(name);
    }

    // A failure report: titled Brenvik, exclamation, OK, naming the file in native form.
    static void expectFailureNaming(const ScriptedPrompts::Message &m, const QString &file)
    {
        EXPECT_EQ(m.title, QStringLiteral("Brenvik"));
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, MsgButtons::OK);
        EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(file))) << qPrintable(m.text);
    }
};

// ---- Single-vehicle entries -------------------------------------------------------------------

class SingleVehicleTest : public QueueTest {
protected:
    // lib/mylib.txt: E 44 (the worked example), a lower-case three-rail shunter, and a train.
    QString library()
    {
        writeBmp(QStringLiteral("lib/mylib/E/e44.bmp"), solidImage(20, 10, Qt::red));
        writeBmp(QStringLiteral("lib/mylib/V/v60.bmp"), solidImage(20, 10, Qt::blue));
        writeBmp(QStringLiteral("lib/mylib/consists/00001.bmp"), solidImage(20, 10, Qt::green));
        // Three records, so select(0), select(1) and select(2) pick E 44, V 60 and the train.
        return writeFile(QStringLiteral("lib/mylib.txt"),
                         libraryText({{"E 44", "3", "FRG", "E", "Y50YRNNN0Y", "e44.bmp"},
                                      {"V 60", "3-4", "GDR", "V", "340nLyYn7N", "v60.bmp"},
                                      {"My train", "5", "FRG", "E", "N58NBNNN0N", "00001.bmp"}}));
    }

    QString e44Entry() const
    {
        // The exact entry cmdUpd must build for E 44, with FILE the bitmap's full path under
        // lib/mylib/E.
        return QStringLiteral("{LocoStart}FILE=") + path(QStringLiteral("lib/mylib/E/e44.bmp"))
            + QStringLiteral(";LABEL=E 44;GT=E;EPOCHE=3;ULAND=FRG;OL=J;OLH=8;SAR=J;RICHTUNG=R;ZG=63;SELECTED=1;{LocoEnd}");
    }
};

TEST_F(SingleVehicleTest, cmdUpd_queuesTheSelectedVehiclesEntryAndSelectsIt)
{
    open(library());
    select(0);
    prompts.clear();

    // The handler is called directly; later tests also click the button.
    window->cmdUpd_Click();

    EXPECT_EQ(queue(), QStringList{e44Entry()});
    EXPECT_EQ(window->lstOriginalFile->ListIndex(), 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(window->queueTags().size(), 1);
    // An entry from cmdUpd gets a tag that does not count as the add-consist window's, so Erase
    // Last will not touch the library for it.
    EXPECT_FALSE(window->queueTags().at(0).fromAddConsist());
}

TEST_F(SingleVehicleTest, cmdUpd_refusesAVehicleWhosePathTheFilesCannotHold)
{
    // The folder name holds characters outside Latin-1, the encoding lines() below writes entries
    // in. cmdUpd refuses the vehicle and its message quotes the first such character along with
    // the FILE key.
    writeBmp(QStringLiteral("\u041f\u043e\u0435\u0437\u0434/lib/E/e44.bmp"), solidImage(20, 10, Qt::red));
    open(writeFile(QStringLiteral("\u041f\u043e\u0435\u0437\u0434/lib.txt"),
                   libraryText({{"E 44", "3", "FRG", "E", "Y50YRNNN0Y", "e44.bmp"}})));
    select(0);
    prompts.clear();
    window->cmdUpd_Click();
    EXPECT_TRUE(queue().isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("\"\u041f\" of FILE")));
}

TEST_F(SingleVehicleTest, cmdUpd_twiceQueuesTwoIdenticalEntriesAndSelectsTheSecond)
{
    open(library());
    select(1);
    window->cmdUpd_Click();
    window->cmdUpd_Click();

    const QString v60 = QStringLiteral("{LocoStart}FILE=") + path(QStringLiteral("lib/mylib/V/v60.bmp"))
        + QStringLiteral(";LABEL=V 60;GT=V;EPOCHE=3-4;ULAND=GDR;OL=N;RICHTUNG=L;WZ=J;PHASENLAENGE=7;"
                         "ZG=63;FLAGS=32;SELECTED=1;{LocoEnd}");
    // No check for duplicates: both copies are queued, and the newest is selected.
    EXPECT_EQ(queue(), (QStringList{v60, v60}));
    EXPECT_EQ(window->lstOriginalFile->ListIndex(), 1);
    EXPECT_EQ(window->queueTags().size(), 2);
}

TEST_F(SingleVehicleTest, cmdUpd_addsAfterTheEntriesAlreadyQueued)
{
    open(library());
    window->addEntry(QStringLiteral("first"));
    select(0);
    window->lstOriginalFile->setListIndex(0);

    // A real mouse click, to show that the button is wired to cmdUpd_Click.
    QTest::mouseClick(window->cmdUpd, Qt::LeftButton);

    // The new entry goes after "first" even though "first" was selected.
    EXPECT_EQ(queue(), (QStringList{QStringLiteral("first"), e44Entry()}));
    EXPECT_EQ(window->lstOriginalFile->ListIndex(), 1);
}

TEST_F(SingleVehicleTest, cmdUpd_refusedWhileTheConsistHoldsInsertsEvenAfterUndo)
{
    open(library());
    select(0);
    // One vehicle inserted and undone: the count of inserts stays until Reset.
    QTest::mouseClick(window->cmdAdd, Qt::LeftButton);
    QTest::mouseClick(window->cmdUndo, Qt::LeftButton);
    ASSERT_EQ(state.gConsistCount, 1);
    prompts.clear();

    window->cmdUpd_Click();

    expectOneMessage(QStringLiteral("To add a single vehicle, before reset the current consist!"));
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(window->queueTags().isEmpty());

    // Asking again repeats the refusal with a second message.
    window->cmdUpd_Click();
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(queue().isEmpty());

    // Reset clears the count, so the same vehicle is then queued without a message.
    QTest::mouseClick(window->cmdReset, Qt::LeftButton);
    prompts.clear();
    window->cmdUpd_Click();
    EXPECT_EQ(queue(), QStringList{e44Entry()});
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(SingleVehicleTest, cmdUpd_refusalComesBeforeLookingForAVehicle)
{
    // No library is open and nothing is selected; gConsistCount alone triggers the refusal.
    state.gConsistCount = 2;
    window->cmdUpd_Click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.at(0).text, QStringLiteral("To add a single vehicle, before reset the current consist!"));
}

TEST_F(SingleVehicleTest, cmdUpd_fillsTheLibraryBaseOnlyWhileItIsBlank)
{
    // The base taken from a vehicle is its path without the last two parts, so lib/mylib/E/e44.bmp
    // gives lib/mylib.
    const QString fromVehicle = path(QStringLiteral("lib/mylib"));
    const struct {
        QString before;
        QString vehiclePath; // empty: the library's own E 44
        QString after;
    } rows[] = {
        {QString(), QString(), fromVehicle},
        {QStringLiteral("   "), QString(), fromVehicle},
        {QStringLiteral("/elsewhere"), QString(), QStringLiteral("/elsewhere")},
        {QStringLiteral(" x "), QString(), QStringLiteral(" x ")},
        // Fewer than two separators: nothing to take.
        {QString(), QStringLiteral("E/e44.bmp"), QString()},
        {QStringLiteral("  "), QStringLiteral("e44.bmp"), QStringLiteral("  ")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(qPrintable(r.before + QLatin1Char('|') + r.vehiclePath));
        // restart() gives each row fresh state, so one row's base cannot carry into the next.
        restart();
        open(library());
        select(0);
        if (!r.vehiclePath.isEmpty())
            state.gVehicles[0].Path = r.vehiclePath;
        state.gLibBase = r.before;

        window->cmdUpd_Click();

        EXPECT_EQ(state.gLibBase, r.after);
        EXPECT_EQ(queue().size(), 1);
    }
}

TEST_F(SingleVehicleTest, cmdUpd_withoutAVehicleToTakeDoesNothing)
{
    // No library opened yet.
    window->cmdUpd_Click();
    EXPECT_TRUE(queue().isEmpty());

    // A library, but no vehicle clicked since the start.
    open(library());
    window->cmdUpd_Click();
    EXPECT_TRUE(queue().isEmpty());

    // The vehicle clicked lies beyond the end of the shorter library read since.
    select(2);
    // Opening a one-line library leaves the earlier choice of record 3 past the end of the new
    // table.
    open(writeFile(QStringLiteral("short.txt"), libraryLine({"Solo", "3", "FRG", "E", "N58NBNNN0N", "solo.bmp"})));
    ASSERT_EQ(state.gVehicles.size(), 1);
    window->cmdUpd_Click();
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(window->queueTags().isEmpty());

    // None of the three cases may show any message.
    for (const auto &m : std::as_const(prompts.messages))
        ADD_FAILURE() << "unexpected message: " << qPrintable(m.text);
}

// ---- Erase Last ------------------------------------------------------------------------------

using EraseLastTest = QueueTest;

TEST_F(EraseLastTest, eraseLast_onAnEmptyQueueDoesNothing)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    open(lib.file);
    prompts.clear();

    window->Command1_Click();

    EXPECT_TRUE(queue().isEmpty());
    // The library, the bitmap and the five list items stay.
    expectOnlyTheQueueChanged(lib, 5);
}

// The files come from the entry's tag, never from its text: the FILE value cut at its first ";"
// would name the unrelated file "Lok".
TEST_F(EraseLastTest, eraseLast_undoesTheTrainOfTheAddConsistWindow)
{
    const QString unrelated = writeFile(QStringLiteral("Lok"), "keep");
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("Lok;2"));
    queueTrain(lib);
    ASSERT_EQ(window->lstSource->ListCount(), 5);
    const QStringList listBefore = window->lstSource->items();

    window->Command1_Click();

    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(window->queueTags().isEmpty());
    EXPECT_EQ(window->lstOriginalFile->ListIndex(), -1);
    EXPECT_EQ(readFile(lib.file), lib.after);
    EXPECT_FALSE(QFileInfo::exists(lib.trainBitmap));
    expectTheOthersStay(lib);
    // The list loses only its last item; the blank items stay listed although the file lost those
    // lines.
    EXPECT_EQ(window->lstSource->items(), listBefore.mid(0, 4));
    // The table keeps the train's record until the library is next read.
    EXPECT_EQ(state.gVehicles.size(), 5);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(readFile(unrelated), QByteArray("keep"));
}

TEST_F(EraseLastTest, eraseLast_ofTheSelectedTrain_leavesNoItemSelectedAndNothingToQueue)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    queueTrain(lib);
    // The train's own row is selected, so undoing the train has to drop the selection.
    select(4);

    window->Command1_Click();

    // The selection is gone and the preview blank, so neither cmdUpd nor cmdAdd can take the
    // removed train afterwards.
    EXPECT_EQ(window->lstSource->ListIndex(), -1);
    EXPECT_EQ(window->lblVAR->text(), QStringLiteral("Variation:"));
    EXPECT_EQ(window->picPreview->Width(), 13);
    window->cmdUpd_Click();
    window->cmdAdd_Click();
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_EQ(state.gConsistCount, 0);
}

TEST_F(EraseLastTest, eraseLast_selectsTheNewLastEntry)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    open(lib.file);
    window->addEntry(QStringLiteral("one"));
    window->addEntry(QStringLiteral("two"));
    window->addEntry(lib.entry, QueueTag{lib.file, kTrainLine, lib.trainBitmap});
    // The first entry is selected, to show that the new last entry gets selected whatever was
    // selected before.
    window->lstOriginalFile->setListIndex(0);

    QTest::mouseClick(window->Command1, Qt::LeftButton);

    EXPECT_EQ(queue(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(window->queueTags().size(), 2);
    EXPECT_EQ(window->lstOriginalFile->ListIndex(), 1);
    EXPECT_EQ(readFile(lib.file), lib.after);

    // The entries left were not the add-consist window's: only they go.
    window->Command1_Click();
    window->Command1_Click();
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_EQ(readFile(lib.file), lib.after);
    // The plain entries leave the library and the four list items as they were.
    EXPECT_EQ(window->lstSource->ListCount(), 4);
}

TEST_F(EraseLastTest, eraseLast_ofASingleVehiclesEntryNamingConsistsTouchesOnlyTheQueue)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    open(lib.file);
    // The train, already in the library, queued as a single vehicle.
    state.gSelVehicle = 5;
    window->cmdUpd_Click();
    ASSERT_EQ(queue().size(), 1);
    // The entry names a file under consists, yet its tag is cmdUpd's, so Erase Last must not take
    // the train out.
    ASSERT_TRUE(queue().at(0).contains(QStringLiteral("/consists/00002_0.bmp;")));
    prompts.clear();

    window->Command1_Click();

    EXPECT_TRUE(queue().isEmpty());
    expectOnlyTheQueueChanged(lib, 5);
}

// Erase Last that may not undo a train takes only the entry, and says that the train stays.
TEST_F(EraseLastTest, eraseLast_thatMayNotUndoTheTrainTouchesOnlyTheQueueAndSaysWhy)
{
    const struct {
        const char *why;
        bool otherLibraryOpened;
    } rows[] = {
        {"because another library was opened since.", true},
        {"because the library no longer ends with the train's line.", false},
    };
    // No restart between rows. Each row rewrites both libraries and queues the train again, and
    // the queue is already empty from the previous row.
    for (const auto &row : rows) {
        TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
        const TrainLibrary other = makeTrainLibrary(QStringLiteral("other"));
        queueTrain(lib);
        // Reading another library means the train's library is no longer the one open.
        if (row.otherLibraryOpened) {
            open(other.file);
        } else {
            // A line after the train's line means the library no longer ends with it. lib.before
            // is updated so the checks below compare against the file as it now stands.
            lib.before += kLineA + "\r\n";
            writeFile(QStringLiteral("lib/trains.txt"), lib.before);
        }
        prompts.clear();

        window->Command1_Click();

        EXPECT_TRUE(queue().isEmpty());
        ASSERT_EQ(prompts.messages.size(), 1) << row.why;
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral("The train's bitmap %1 and its line in the library %2 stay %3")
                      .arg(QDir::toNativeSeparators(lib.trainBitmap), QDir::toNativeSeparators(lib.file),
                           QLatin1String(row.why)));
        expectFailureNaming(prompts.messages[0], lib.file);
        prompts.clear();
        // Neither library changes, the train's bitmap stays, and the list still shows five items.
        expectOnlyTheQueueChanged(lib, 5);
        expectOnlyTheQueueChanged(other, 5);
    }
}

TEST_F(EraseLastTest, eraseLast_keepsLibraryAndEntryWhenTheRenameFails)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    queueTrain(lib);
    // The undo reads the library, opens the temporary file, writes it and renames it: the fourth.
    FileFaults::failAt(4, QStringLiteral("Access is denied."));

    window->Command1_Click();

    // Library, bitmap, list item, entry and tag all stay as they were before the click.
    EXPECT_EQ(readFile(lib.file), lib.before);
    EXPECT_TRUE(QFileInfo::exists(lib.trainBitmap));
    EXPECT_EQ(window->lstSource->ListCount(), 5);
    EXPECT_EQ(queue(), QStringList{lib.entry});
    EXPECT_EQ(window->queueTags().size(), 1);
    ASSERT_EQ(prompts.messages.size(), 1);
    expectFailureNaming(prompts.messages.at(0), lib.file);
    EXPECT_TRUE(prompts.messages.at(0).text.contains(QStringLiteral("Access is denied.")));
    // Only the library itself is in the folder: no temporary file is left behind.
    EXPECT_EQ(QDir(path(QStringLiteral("lib"))).entryList(QDir::Files), QStringList{QStringLiteral("trains.txt")});

    // Once the fault is gone the same entry undoes its train.
    prompts.clear();
    // The same entry succeeds once the fault is gone; nothing left by the failed attempt gets in
    // the way.
    window->Command1_Click();
    EXPECT_EQ(readFile(lib.file), lib.after);
    EXPECT_TRUE(queue().isEmpty());
}

TEST_F(EraseLastTest, eraseLast_whenTheLibraryIsGone_theEntryLeavesAndTheBitmapStays)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    queueTrain(lib);
    // The library disappears after the entry was queued.
    QFile::remove(lib.file);

    window->Command1_Click();

    EXPECT_FALSE(QFileInfo::exists(lib.file));
    EXPECT_TRUE(QFileInfo::exists(lib.trainBitmap));
    // The entry still leaves the queue, but the bitmap is kept and reported because the library
    // could not be changed; the list keeps its five items.
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_EQ(window->lstSource->ListCount(), 5);
    ASSERT_EQ(prompts.messages.size(), 1);
    expectFailureNaming(prompts.messages.at(0), lib.trainBitmap);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("stays in consists because")));
}

TEST_F(EraseLastTest, eraseLast_aBitmapThatCannotBeDeletedIsReportedAfterTheLibraryLostTheTrain)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    // A folder where the bitmap should be: it is there but cannot be deleted as a file.
    QFile::remove(lib.trainBitmap);
    // A folder with content sits where the bitmap should be, so deleting it as a file fails.
    makeDir(QStringLiteral("lib/trains/consists/00002_0.bmp/inside"));
    queueTrain(lib);

    window->Command1_Click();

    // By the time the bitmap deletion fails, the library and the list have lost the train and the
    // queue its entry; only that failure is reported.
    EXPECT_EQ(readFile(lib.file), lib.after);
    EXPECT_EQ(window->lstSource->ListCount(), 4);
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(window->queueTags().isEmpty());
    EXPECT_TRUE(QFileInfo(lib.trainBitmap).isDir());
    ASSERT_EQ(prompts.messages.size(), 1);
    expectFailureNaming(prompts.messages.at(0), lib.trainBitmap);
}

TEST_F(EraseLastTest, eraseLast_aBitmapAlreadyGoneIsNoFailure)
{
    const TrainLibrary lib = makeTrainLibrary(QStringLiteral("lib"));
    // Removed before queueing: a bitmap that is already gone counts as deleted and brings no
    // message.
    QFile::remove(lib.trainBitmap);
    queueTrain(lib);

    window->Command1_Click();

    EXPECT_EQ(readFile(lib.file), lib.after);
    EXPECT_EQ(window->lstSource->ListCount(), 4);
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(EraseLastTest, eraseLast_leavesLibraryListAndFolderInStepWhicheverFileOperationFails)
{
    // Each flag records that one of the two failure outcomes happened in at least one run.
    bool keptSeen = false;
    bool bitmapFailureSeen = false;
    TrainLibrary lib;
    int run = 0;
    // Each run gets a new window and its own folder, so files from earlier runs cannot interfere.
    const auto prepare = [&] {
        restart();
        lib = makeTrainLibrary(QStringLiteral("run%1").arg(++run));
        queueTrain(lib);
    };
    // failEachOperation is handed the setup, the action and a check, and the check learns whether
    // the run failed.
    failEachOperation(prepare, [&] { window->Command1_Click(); }, [&](int, bool failed) {
        const QByteArray library = readFile(lib.file);
        if (!failed) {
            EXPECT_TRUE(prompts.messages.isEmpty());
            EXPECT_EQ(library, lib.after);
            EXPECT_FALSE(QFileInfo::exists(lib.trainBitmap));
            EXPECT_EQ(window->lstSource->ListCount(), 4);
            EXPECT_TRUE(queue().isEmpty());
            return;
        }
        // Whichever operation fails, exactly one message reports it.
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages.at(0).text.contains(QStringLiteral("Injected failure")));
        // The train's other files stay in every case.
        expectTheOthersStay(lib);
        // The bitmap goes only once the library has lost the train, and that is last.
        EXPECT_TRUE(QFileInfo::exists(lib.trainBitmap));
        // The failure came before the library was rewritten: everything stays, the entry included.
        if (library == lib.before) {
            keptSeen = true;
            expectFailureNaming(prompts.messages.at(0), lib.file);
            EXPECT_EQ(window->lstSource->ListCount(), 5);
            EXPECT_EQ(queue(), QStringList{lib.entry});
        } else {
            // Otherwise the library must already be the undone version, and the failure is the
            // bitmap's deletion.
            ASSERT_EQ(library, lib.after);
            bitmapFailureSeen = true;
            expectFailureNaming(prompts.messages.at(0), lib.trainBitmap);
            EXPECT_EQ(window->lstSource->ListCount(), 4);
            EXPECT_TRUE(queue().isEmpty());
        }
        // Queue and tags keep the same length in both outcomes.
        EXPECT_EQ(window->queueTags().size(), queue().size());
    });
    EXPECT_TRUE(keptSeen);
    EXPECT_TRUE(bitmapFailureSeen);
}

// ---- Writing USER_BMP.INI --------------------------------------------------------------------

const QString kAppendEmpty = QStringLiteral("Add vehicles and Palvenor before append to USER_BMP.INI!");
// The refusals and questions Append and Replace show; each test compares whole texts against
// these.
const QString kReplaceEmpty = QStringLiteral("Add vehicles and Palvenor before replace USER_BMP.INI!");
const QString kFindIni = QStringLiteral("Find USER_BMP.INI! (See Menu File)");
const QString kAppendQuestion = QStringLiteral("Are you sure to append new entries to the existing USER_BMP.INI file?");
const QString kReplaceQuestion = QStringLiteral("Are you sure to replace existing USER_BMP.INI file?");
const QString kCompleted = QStringLiteral("Procedure completed!");

// Queued below as plain strings without tags, so Erase Last on them touches only the queue.
const QString kEntry1 = QStringLiteral("{LocoStart}FILE=/rail/lib/E/e44.bmp;LABEL=E 44;GT=E;EPOCHE=3;ULAND=FRG;OL=J;"
                                       "OLH=8;SAR=J;RICHTUNG=R;ZG=63;SELECTED=1;{LocoEnd}");
const QString kEntry2 = QStringLiteral("{LocoStart}FILE=/rail/lib/V/v60.bmp;LABEL=V 60;GT=V;EPOCHE=3-4;ULAND=GDR;"
                                       "OL=N;ZG=63;FLAGS=32;SELECTED=1;{LocoEnd}");
const QString kEntry3 = QStringLiteral("{LocoStart}FILE=/rail/lib/consists/00003.bmp;LABEL=Zug;GT=E;EPOCHE=5;"
                                       "ULAND=FRG;ZG=63;SELECTED=1;{LocoEnd}");

class IniWriteTest : public QueueTest {
protected:
    void queueEntries(const QStringList &entries)
    {
        for (const QString &entry : entries)
            window->addEntry(entry);
    }

    // Append (true) or Replace (false) through its handler.
    void write(bool append)
    {
        // Calls the handler directly, so the row's choice decides between Append and Replace.
        if (append)
            window->Command3_Click();
        else
            window->Command4_Click();
    }

    // Expected file content: each entry in Latin-1 followed by "\r\n".
    static QByteArray lines(const QStringList &entries)
    {
        QByteArray out;
        for (const QString &entry : entries)
            out += entry.toLatin1() + "\r\n";
        return out;
    }

    // Exactly two messages: the question with an exclamation and OK/Cancel, then the completion
    // report with the information icon.
    void expectQuestionThenCompleted(bool append)
    {
        ASSERT_EQ(prompts.messages.size(), 2);
        expectMessage(prompts.messages.at(0), append ? kAppendQuestion : kReplaceQuestion, MsgIcon::Exclamation,
                      MsgButtons::OKCancel);
        expectMessage(prompts.messages.at(1), kCompleted, MsgIcon::Information);
    }
};

TEST_F(IniWriteTest, append_toAMissingFileCreatesItWithTheQueuedEntries)
{
    queueEntries({kEntry1, kEntry2});
    // The file does not exist yet.
    state.gIniPath = path(QStringLiteral("USER_BMP.INI"));
    // The pointer is busy while the file is written and back to the arrow before the report.
    int busyAtReport = -1;
    // onMessage runs as each message is shown, so busyDepth is read at the moment the report
    // appears.
    prompts.onMessage = [&](const ScriptedPrompts::Message &m) {
        if (m.text == kCompleted)
            busyAtReport = prompts.busyDepth;
    };

    window->Command3_Click();

    EXPECT_EQ(readFile(QStringLiteral("USER_BMP.INI")), lines({kEntry1, kEntry2}));
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(window->queueTags().isEmpty());
    expectQuestionThenCompleted(true);
    // One busy period, ended before the report.
    EXPECT_EQ(prompts.busyCalls, 1);
    EXPECT_EQ(prompts.busyDepth, 0);
    EXPECT_EQ(busyAtReport, 0);

    // The queue is empty now: a second Append has nothing to write.
    prompts.clear();
    window->Command3_Click();
    expectOneMessage(kAppendEmpty, MsgIcon::Exclamation);
}

TEST_F(IniWriteTest, append_keepsEveryByteAndStartsTheFirstEntryOnALineOfItsOwn)
{
    // A last line without a line end gets "\r\n" before the first entry. A file already ending in
    // "\r\n" or "\n" keeps its bytes, and an empty file gets nothing in front.
    const struct {
        QByteArray old;
        QByteArray written;
    } rows[] = {
        {"[old]\r\nlast line", "[old]\r\nlast line\r\n"},
        {"[old]\r\nlast line\r\n", "[old]\r\nlast line\r\n"},
        {"unix\n", "unix\n"},
        {"", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.old.constData());
        // restart() so each row starts with an empty queue.
        restart();
        state.gIniPath = writeFile(QStringLiteral("USER_BMP.INI"), r.old);
        queueEntries({kEntry1, kEntry2});

        window->Command3_Click();

        EXPECT_EQ(readFile(QStringLiteral("USER_BMP.INI")), r.written + lines({kEntry1, kEntry2}));
        expectQuestionThenCompleted(true);
    }
}

TEST_F(IniWriteTest, append_writesAnEntryQueuedTwiceTwice)
{
    state.gIniPath = writeFile(QStringLiteral("USER_BMP.INI"), lines({kEntry1}));
    queueEntries({kEntry1, kEntry1});
    window->Command3_Click();
    // Entries already in the file or queued twice are not filtered out: three copies end up
    // written.
    EXPECT_EQ(readFile(QStringLiteral("USER_BMP.INI")), lines({kEntry1, kEntry1, kEntry1}));
}

TEST_F(IniWriteTest, anEntryTakenBackByEraseLastIsNotWritten)
{
    state.gIniPath = path(QStringLiteral("USER_BMP.INI"));
    queueEntries({kEntry1, kEntry2});
    // Erase Last removes kEntry2, and kEntry3, queued after it, takes its place.
    window->Command1_Click();
    queueEntries({kEntry3});
    // Replace onto a missing file writes just the queue.
    window->Command4_Click();
    EXPECT_EQ(readFile(QStringLiteral("USER_BMP.INI")), lines({kEntry1, kEntry3}));
}

TEST_F(IniWriteTest, replace_leavesExactlyTheQueuedEntriesInOrder)
{
    state.gIniPath = writeFile(QStringLiteral("ini/USER_BMP.INI"), "[Loks]\r\nold entry\r\nanother");
    queueEntries({kEntry1, kEntry2, kEntry3});

    QTest::mouseClick(window->Command4, Qt::LeftButton);

    // Nothing of the old content survives.
    EXPECT_EQ(readFile(QStringLiteral("ini/USER_BMP.INI")), lines({kEntry1, kEntry2, kEntry3}));
    EXPECT_TRUE(queue().isEmpty());
    expectQuestionThenCompleted(false);
    EXPECT_EQ(prompts.busyDepth, 0);
}

TEST_F(IniWriteTest, aPathWithoutAFolderIsTheCurrentFolders)
{
    // No folder part: the file lands in the current folder, which the expectation takes to be the
    // test's own folder.
    state.gIniPath = QStringLiteral("USER_BMP.INI");
    queueEntries({kEntry3});
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    EXPECT_EQ(readFile(path(QStringLiteral("USER_BMP.INI"))), lines({kEntry3}));
}

TEST_F(IniWriteTest, theQueueIsCheckedBeforeTheIniPath)
{
    const struct {
        bool append;
        bool queued;
        QString iniPath;
        QString text;
    } rows[] = {
        {true, false, QString(), kAppendEmpty},
        {false, false, QString(), kReplaceEmpty},
        {true, false, QStringLiteral("USER_BMP.INI"), kAppendEmpty},
        {false, false, QStringLiteral("USER_BMP.INI"), kReplaceEmpty},
        {true, true, QString(), kFindIni},
        {false, true, QString(), kFindIni},
        {true, true, QStringLiteral("   "), kFindIni},
        {false, true, QStringLiteral(" "), kFindIni},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(qPrintable(r.text + QLatin1Char('|') + r.iniPath));
        restart();
        if (r.queued)
            queueEntries({kEntry1});
        state.gIniPath = r.iniPath;

        write(r.append);

        expectOneMessage(r.text, MsgIcon::Exclamation);
        EXPECT_EQ(queue().size(), r.queued ? 1 : 0);
        // In every row the pointer never turns busy and no file appears in the test folder.
        EXPECT_EQ(prompts.busyCalls, 0);
        EXPECT_TRUE(QDir(path(QString())).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(IniWriteTest, cancelWritesNothingAndKeepsTheQueue)
{
    for (bool append : {true, false}) {
        SCOPED_TRACE(append);
        restart();
        state.gIniPath = writeFile(QStringLiteral("USER_BMP.INI"), "old");
        queueEntries({kEntry1, kEntry2});
        // The question is answered Cancel, so nothing after it runs.
        prompts.answerNext(MsgAnswer::Cancel);

        write(append);

        expectOneMessage(append ? kAppendQuestion : kReplaceQuestion, MsgIcon::Exclamation, MsgButtons::OKCancel);
        EXPECT_EQ(readFile(QStringLiteral("USER_BMP.INI")), QByteArray("old"));
        EXPECT_EQ(queue(), (QStringList{kEntry1, kEntry2}));
        EXPECT_EQ(prompts.busyCalls, 0);
    }
}

TEST_F(IniWriteTest, aFailingFileOperationKeepsTheOldFileAndTheQueue)
{
    // With no final line break, an append would add one, so any change to the old bytes would
    // show.
    const QByteArray old("[old]\r\nno final break");
    for (bool append : {true, false}) {
        SCOPED_TRACE(append ? "append" : "replace");
        QString ini;
        const auto prepare = [&] {
            restart();
            ini = writeFile(QStringLiteral("USER_BMP.INI"), old);
            state.gIniPath = ini;
            queueEntries({kEntry1, kEntry2});
        };
        // For each run the check expects the question followed by either the completion or a
        // failure report.
        failEachOperation(prepare, [&] { write(append); }, [&](int, bool failed) {
            EXPECT_EQ(prompts.busyDepth, 0);
            ASSERT_EQ(prompts.messages.size(), 2);
            if (!failed) {
                EXPECT_EQ(prompts.messages.at(1).text, kCompleted);
                EXPECT_TRUE(queue().isEmpty());
                return;
            }
            expectFailureNaming(prompts.messages.at(1), ini);
            EXPECT_TRUE(prompts.messages.at(1).text.contains(QStringLiteral("Injected failure")));
            // On failure the old file is unchanged byte for byte, the queue and its tags are kept,
            // and no temporary file is left beside it.
            EXPECT_EQ(readFile(ini), old);
            EXPECT_EQ(queue(), (QStringList{kEntry1, kEntry2}));
            EXPECT_EQ(window->queueTags().size(), 2);
            EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("USER_BMP.INI")});
        });
    }
}

TEST_F(IniWriteTest, aPathThatCannotBeWrittenIsReportedAndTheQueueStays)
{
    // afile is a plain file, so afile/USER_BMP.INI has no folder to go in.
    writeFile(QStringLiteral("afile"), "not a folder");
    const struct {
        bool append;
        QString iniPath;
    } rows[] = {
        {true, path(QStringLiteral("afile/USER_BMP.INI"))},
        {false, path(QStringLiteral("afile/USER_BMP.INI"))},
        {true, path(QStringLiteral("missing/USER_BMP.INI"))},
        {false, path(QStringLiteral("missing/USER_BMP.INI"))},
        {true, QStringLiteral("/dev/full")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(qPrintable(r.iniPath));
        restart();
        state.gIniPath = r.iniPath;
        queueEntries({kEntry1, kEntry2});

        write(r.append);

        ASSERT_EQ(prompts.messages.size(), 2);
        expectFailureNaming(prompts.messages.at(1), r.iniPath);
        EXPECT_EQ(queue(), (QStringList{kEntry1, kEntry2}));
        // The question was answered so the write was tried: one busy period, ended before the
        // report.
        EXPECT_EQ(prompts.busyCalls, 1);
        EXPECT_EQ(prompts.busyDepth, 0);
        // No folder is created for the missing path, and afile keeps its content.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
        EXPECT_EQ(readFile(QStringLiteral("afile")), QByteArray("not a folder"));
    }
}

// ---- Exit ------------------------------------------------------------------------------------

using ExitTest = QueueTest;

TEST_F(ExitTest, exit_asksAndClosesTheWindowOnlyOnOK)
{
    window->show();
    // Shown and exposed first, so isVisible below can tell whether Exit closed it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->addEntry(kEntry1);

    // Cancel keeps both the window and the queue.
    prompts.answerNext(MsgAnswer::Cancel);
    window->menuExit->trigger();
    expectOneMessage(QStringLiteral("This will end the program's session"), MsgIcon::Exclamation,
                     MsgButtons::OKCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(queue(), QStringList{kEntry1});

    prompts.clear();
    prompts.answerNext(MsgAnswer::OK);
    window->menuExit->trigger();
    expectOneMessage(QStringLiteral("This will end the program's session"), MsgIcon::Exclamation,
                     MsgButtons::OKCancel);
    // OK closes the window.
    EXPECT_FALSE(window->isVisible());
}

} // namespace
