/*
 * Exercises the frmFind window, which picks an INI file by drive, folder and file list and hands
 * the result back through gIniPath and the iniFileName it was given. Each test builds a small
 * folder tree, opens the window in the current folder and drives it with real mouse clicks and key
 * presses. ScriptedPrompts stands between the window and the user: it records every message and
 * started program and returns the answer queued with answerNext. FileFaults::failAt makes a later
 * file operation fail with a chosen reason, so listing and drive failures can be checked without
 * touching the system.
 */
#include "WindowTestSupport.h"
#include "ini_locator/frmFind.h"
#include "platform/Drives.h"
#include "platform/FileFaults.h"
#include "platform/Files.h"
#include "ScriptedPrompts.h"
#include "platform/widgets/DirListBox.h"
#include "platform/widgets/DriveListBox.h"
#include "platform/widgets/FileListBox.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using platform::FileFaults;

namespace {

// Character 13 separates the lines inside the expected prompt texts built below.
const QChar CR(13);

QString okText(const QString &shownPath)
{
    return QStringLiteral("The full path is: ") + CR + shownPath + CR + QStringLiteral("is it ok?");
}

QString editText(const QString &shownPath)
{
    // Expected Edit question. Unlike okText there is only one CR, before the path, and the path is
    // followed by " ?" on the same line.
    return QStringLiteral("Do you want edit ") + CR + shownPath + QStringLiteral(" ?");
}

// A folder tree with INI files beside files and folders that must not be listed:
//   USER_BMP.INI, other.ini, readme.txt, noext, dir.ini/, sub/inner.ini, sub/notes.txt,
//   drive/a.ini, drive/b.txt
class FindTest : public TempDirTest {
protected:
    // The files under sub and drive bring those folders with them, so the root holds three folders
    // (dir.ini, drive, sub) and two INI files. The folder named dir.ini checks that the file list
    // skips folders that match the pattern.
    void SetUp() override
    {
        TempDirTest::SetUp();
        for (const char *file : {"USER_BMP.INI", "other.ini", "readme.txt", "noext", "sub/inner.ini", "sub/notes.txt",
                                 "drive/a.ini", "drive/b.txt"})
            writeFile(QLatin1String(file), "x");
        makeDir(QStringLiteral("dir.ini"));
        // The folder the window starts in. Tests build expected paths from it and compare it with
        // QDir::currentPath() to see whether the window moved the process.
        root = QDir::currentPath();
    }

    // The window gets the fixture's iniFileName and writes the clicked name back into it, as the
    // click tests read it afterwards. The field must therefore outlive every window opened here.
    // The window is shown so that clicks and key presses reach it.
    std::unique_ptr<frmFind> open()
    {
        auto f = std::make_unique<frmFind>(g, prompts, iniFileName);
        f->show();
        return f;
    }

    // Clicks a file row the way a user would. ASSERT_GE only leaves this helper, so callers go on
    // after a missing name with the failure already recorded.
    static void clickFile(frmFind &f, const QString &name)
    {
        const int row = int(f.File1->items().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = f.File1->model()->index(row, 0);
        // A row outside the viewport has no usable rectangle, so it is scrolled into view before
        // its centre is taken.
        f.File1->scrollTo(index);
        const QRect r = f.File1->visualRect(index);
        QTest::mouseClick(f.File1->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Opens a folder by double-clicking its entry. Entries are matched on the full path kept in
    // Qt::UserRole, so callers pass root-based paths and not display names.
    static void openFolder(frmFind &f, const QString &fullPath)
    {
        for (int i = 0; i < f.dirSourceBMP->count(); ++i) {
            QListWidgetItem *item = f.dirSourceBMP->item(i);
            if (item->data(Qt::UserRole).toString() == fullPath) {
                f.dirSourceBMP->scrollToItem(item);
                const QRect r = f.dirSourceBMP->visualItemRect(item);
                // What a mouse sends: press, release, then the second press as a double click.
                QTest::mouseClick(f.dirSourceBMP->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(f.dirSourceBMP->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseRelease(f.dirSourceBMP->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        }
        // Not fatal: the calling test continues, and its own checks on the folder then fail as
        // well.
        ADD_FAILURE() << "no folder " << fullPath.toStdString();
    }

    // Offers fake drives: the real root and folders of the test tree.
    static void offerDrives(frmFind &f, const QStringList &more)
    {
        // "/" always comes first, so the drive list holds the real root followed by the given
        // folders.
        f.Drive1->setDrives(QStringList{QStringLiteral("/")} + more);
    }

    // The window opened while the process stands in the fake drive `previous`, which the drive
    // list offers beside `others`.
    std::unique_ptr<frmFind> openOnDrive(const QString &previous, const QStringList &others)
    {
        // The current folder is changed before the window is built, so the window starts in
        // `previous`. The drives are offered afterwards, and setDrives raises no Change (see the
        // last test), so offering them does not move the window.
        EXPECT_TRUE(QDir::setCurrent(previous));
        auto f = open();
        offerDrives(*f, QStringList{previous} + others);
        return f;
    }

    mc_Brenvik g;
    // Collects messages and started programs, returns queued answers, and can be given a start
    // result or an onMessage hook.
    ScriptedPrompts prompts;
    // Empty unless a test sets it before open(). Windows read it when they open and write clicked
    // names into it.
    QString iniFileName;
    // Set once in SetUp, after the test tree exists.
    QString root;
};

} // namespace

// Only *.ini files of the start folder are listed: readme.txt, noext and the dir.ini folder are
// left out. other.ini comes before USER_BMP.INI. Nothing is selected, and List(-1) is the open
// folder itself. Opening changes neither gIniPath, iniFileName nor the process's current folder.
TEST_F(FindTest, opening_listsOnlyIniFilesOfTheCurrentFolderAndKeepsTheChoice)
{
    g.gIniPath = QStringLiteral("/old/USER_BMP.INI");
    iniFileName = QStringLiteral("USER_BMP.INI");
    auto f = open();

    EXPECT_EQ(f->mBrowseFolder, root);
    EXPECT_EQ(f->File1->items(), (QStringList{QStringLiteral("other.ini"), QStringLiteral("USER_BMP.INI")}));
    EXPECT_EQ(f->File1->ListIndex(), -1);
    EXPECT_EQ(f->dirSourceBMP->Path(), root);
    EXPECT_EQ(f->dirSourceBMP->ListCount(), 3);
    EXPECT_EQ(f->dirSourceBMP->List(0), root + QStringLiteral("/dir.ini"));
    EXPECT_EQ(f->dirSourceBMP->List(1), root + QStringLiteral("/drive"));
    EXPECT_EQ(f->dirSourceBMP->List(2), root + QStringLiteral("/sub"));
    EXPECT_EQ(f->dirSourceBMP->List(-1), root);
    EXPECT_EQ(f->Drive1->Drive(), platform::driveOf(root, f->Drive1->drives()));
    EXPECT_EQ(g.gIniPath, QStringLiteral("/old/USER_BMP.INI"));
    EXPECT_EQ(iniFileName, QStringLiteral("USER_BMP.INI"));
    EXPECT_EQ(QDir::currentPath(), root);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Sizes and positions are pixels. expectControlAt finds each named control and checks its
// geometry.
TEST_F(FindTest, window_isLaidOutFromTheFormsTwips)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Brenvik"));
    EXPECT_EQ(f->size(), QSize(367, 406));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0x00, 0x48, 0x00));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Select DRIVE and FOLDER containing USER_BMP.INI"));
    EXPECT_TRUE(f->Label2->font().bold());
    EXPECT_EQ(f->Label2->palette().color(QPalette::WindowText), QColor(Qt::white));
    const struct {
        const char *name;
        QRect geometry;
        QString caption;
    } rows[] = {
        {"Label2", QRect(11, 12, 344, 28), {}},
        {"Drive1", QRect(11, 66, 344, 21), {}},
        {"dirSourceBMP", QRect(11, 93, 344, 111), {}},
        {"File1", QRect(11, 227, 344, 97), {}},
        {"Command1", QRect(11, 357, 115, 33), QStringLiteral("Ok")},
        {"cmdEdit", QRect(126, 357, 115, 33), QStringLiteral("Edit")},
        {"Command2", QRect(240, 357, 115, 33), QStringLiteral("Exit")},
    };
    for (const auto &row : rows) {
        // Only push buttons pass qobject_cast, so captions are compared just for the three
        // buttons; the other rows leave caption empty.
        if (auto *b = qobject_cast<QPushButton *>(expectControlAt(*f, row.name, row.geometry))) {
            EXPECT_EQ(b->text(), row.caption) << row.name;
        }
    }
}

TEST_F(FindTest, tab_followsTheFormsTabOrder)
{
    auto f = open();
    f->activateWindow();
    f->Drive1->setFocus();
    // Tab starts on Drive1, and the sixth press wraps back to it, so the whole cycle is checked.
    const QWidget *expected[] = {f->dirSourceBMP, f->Command2, f->File1, f->Command1, f->cmdEdit, f->Drive1};
    for (const QWidget *w : expected) {
        QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f->focusWidget(), w) << w->objectName().toStdString();
    }
}

TEST_F(FindTest, escape_leavesTheWindowOpen)
{
    auto f = open();
    const QList<QWidget *> controls = {f->Drive1, f->dirSourceBMP, f->File1, f->Command1,
                                       f->cmdEdit, f->Command2, f.get()};
    // Escape is sent to each control and to the window itself; none of them may close it or raise
    // a message.
    for (QWidget *control : controls) {
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(f->close()); // the close box still closes it
}

// A click on a file stores its name and full path at once, before any button is pressed. Exit then
// rejects the dialog but leaves the stored path as it was.
TEST_F(FindTest, fileClick_handsBackTheClickedFileWithItsFolderAndExitKeepsIt)
{
    auto f = open();
    openFolder(*f, root + QStringLiteral("/sub"));
    clickFile(*f, QStringLiteral("inner.ini"));
    EXPECT_EQ(iniFileName, QStringLiteral("inner.ini"));
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/sub/inner.ini"));

    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/sub/inner.ini"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(FindTest, ok_asksWithTheFullPathAndHandsItBack)
{
    // The folder as the lists give it, with or without a separator at its end.
    const struct {
        const char *name;
        QString folder;
        QString expected;
    } rows[] = {
        {"folder", root + QStringLiteral("/sub"), root + QStringLiteral("/sub/User_bmp.ini")},
        {"folder ending in a separator", root + QStringLiteral("/sub/"), root + QStringLiteral("/sub/User_bmp.ini")},
        {"root", QStringLiteral("/"), QStringLiteral("/User_bmp.ini")},
    };
    for (const auto &row : rows) {
        // Each row opens a new window, so earlier messages are cleared to keep messages[0] this
        // row's question.
        prompts.clear();
        iniFileName = QStringLiteral("User_bmp.ini");
        auto f = open();
        f->mBrowseFolder = row.folder;
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        EXPECT_EQ(g.gIniPath, row.expected) << row.name;
        ASSERT_EQ(prompts.messages.size(), 1) << row.name;
        // The question shows the path upper-cased while gIniPath keeps its case. With no answer
        // queued the prompt answers OK, so the dialog accepts and hides.
        expectMessage(prompts.messages[0], okText(row.expected.toUpper()), MsgIcon::Exclamation, MsgButtons::OKCancel);
        EXPECT_EQ(f->result(), QDialog::Accepted) << row.name;
        EXPECT_FALSE(f->isVisible()) << row.name;
    }
}

// Opening a folder in the list also moves the folder used for the Ok path, here root/sub.
TEST_F(FindTest, ok_afterClickInAFolderOpenedInTheList)
{
    auto f = open();
    openFolder(*f, root + QStringLiteral("/sub"));
    clickFile(*f, QStringLiteral("inner.ini"));
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    const QString expected = root + QStringLiteral("/sub/inner.ini");
    EXPECT_EQ(g.gIniPath, expected);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, okText(expected.toUpper()));
}

// Cancel on the Ok question keeps the window open and the path stored. A second Ok must build the
// same text and not add another separator to the stored path.
TEST_F(FindTest, okCancelOk_showsTheSamePathTwiceWithOneSeparator)
{
    auto f = open();
    clickFile(*f, QStringLiteral("other.ini"));
    prompts.answerNext(MsgAnswer::Cancel);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/other.ini")); // Cancel keeps the full path
    QTest::mouseClick(f->Command1, Qt::LeftButton);

    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, prompts.messages[1].text);
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/other.ini"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

// Sequence: Cancel, unanswered (OK), OK, so two of the three Edit presses start WRITE with the
// path. Edit never closes the window. The Ok question is message index 3, after the three Edit
// questions, and still shows one folder in front of the name.
TEST_F(FindTest, editCancelThenOk_andEditTwice_keepOneFolderInFront)
{
    auto f = open();
    clickFile(*f, QStringLiteral("other.ini"));
    const QString expected = root + QStringLiteral("/other.ini");
    prompts.answerNext(MsgAnswer::Cancel);
    QTest::mouseClick(f->cmdEdit, Qt::LeftButton);
    QTest::mouseClick(f->cmdEdit, Qt::LeftButton);
    prompts.answerNext(MsgAnswer::OK);
    QTest::mouseClick(f->cmdEdit, Qt::LeftButton);
    EXPECT_EQ(g.gIniPath, expected);
    EXPECT_EQ(prompts.programs, (QStringList{QStringLiteral("WRITE ") + expected, QStringLiteral("WRITE ") + expected}));
    EXPECT_TRUE(f->isVisible());

    prompts.answerNext(MsgAnswer::Cancel);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 4);
    EXPECT_EQ(prompts.messages[3].text, okText(expected.toUpper()));
    EXPECT_EQ(g.gIniPath, expected);
}

// With no click iniFileName stays empty, so both the stored path and the question end in a
// separator after the folder.
TEST_F(FindTest, ok_withNoFileClicked_givesTheFolderAloneEndingInSeparator)
{
    auto f = open();
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, okText((root + QStringLiteral("/")).toUpper()));
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

// Blanks before the folder and after the name stay in gIniPath and in the started command, while
// the Edit question shows the trimmed path. Edit leaves the dialog open and not accepted.
TEST_F(FindTest, edit_passesThePathAsStoredAndTrimsOnlyTheQuestion)
{
    iniFileName = QStringLiteral("My User.ini  ");
    auto f = open();
    f->mBrowseFolder = QStringLiteral("  ") + root;
    QTest::mouseClick(f->cmdEdit, Qt::LeftButton);

    const QString stored = QStringLiteral("  ") + root + QStringLiteral("/My User.ini  ");
    EXPECT_EQ(g.gIniPath, stored);
    ASSERT_EQ(prompts.messages.size(), 1);
    expectMessage(prompts.messages[0], editText((root + QStringLiteral("/My User.ini")).toUpper()),
                  MsgIcon::Exclamation, MsgButtons::OKCancel);
    EXPECT_EQ(prompts.programs, QStringList{QStringLiteral("WRITE ") + stored});
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(f->result(), QDialog::Accepted);
}

// A cancelled Edit starts nothing, but the path stored by the click before it remains.
TEST_F(FindTest, edit_cancelledStartsNothing)
{
    auto f = open();
    clickFile(*f, QStringLiteral("USER_BMP.INI"));
    prompts.answerNext(MsgAnswer::Cancel);
    QTest::mouseClick(f->cmdEdit, Qt::LeftButton);
    EXPECT_TRUE(prompts.programs.isEmpty());
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/USER_BMP.INI"));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FindTest, edit_whenTheEditorCannotStart_reportsItAndStaysUsable)
{
    // Every program start fails with this status, so Edit's second message is the failure report.
    prompts.startResult = platform::Status::failure(QStringLiteral("WRITE"), QStringLiteral("No program answers"));
    auto f = open();
    clickFile(*f, QStringLiteral("USER_BMP.INI"));
    QTest::mouseClick(f->cmdEdit, Qt::LeftButton);

    const QString path = root + QStringLiteral("/USER_BMP.INI");
    ASSERT_EQ(prompts.messages.size(), 2);
    // The report names the path in native separators and gives the reason on its own line, with OK
    // as the only button.
    expectMessage(prompts.messages[1],
                  QStringLiteral("Cannot edit %1:\nNo program answers").arg(QDir::toNativeSeparators(path)),
                  MsgIcon::Exclamation, MsgButtons::OK);
    EXPECT_TRUE(f->isVisible());

    // After the failure Ok still works on the same path and accepts.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 3);
    EXPECT_EQ(prompts.messages[2].text, okText(path.toUpper()));
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(FindTest, reopening_afterOkWithoutAClick_usesTheNewFolderAndTheNameClickedLast)
{
    {
        auto f = open();
        openFolder(*f, root + QStringLiteral("/sub"));
        clickFile(*f, QStringLiteral("inner.ini"));
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        EXPECT_EQ(g.gIniPath, root + QStringLiteral("/sub/inner.ini"));
    }
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("drive"))));
    // The new window starts in the new current folder but takes the name last clicked in the
    // earlier one from iniFileName, so Ok builds root/drive/inner.ini, a file that does not exist
    // there.
    auto f = open();
    EXPECT_EQ(f->mBrowseFolder, root + QStringLiteral("/drive"));
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(g.gIniPath, root + QStringLiteral("/drive/inner.ini"));
}

// Browsing in the folder list changes mBrowseFolder and the file list but never the process's
// current folder.
TEST_F(FindTest, folderChange_showsItsIniFilesButLeavesTheCurrentFolder)
{
    auto f = open();
    openFolder(*f, root + QStringLiteral("/sub"));
    EXPECT_EQ(f->dirSourceBMP->Path(), root + QStringLiteral("/sub"));
    EXPECT_EQ(f->mBrowseFolder, root + QStringLiteral("/sub"));
    EXPECT_EQ(f->File1->items(), QStringList{QStringLiteral("inner.ini")});
    EXPECT_EQ(QDir::currentPath(), root);

    // Up to the folder above with the keyboard: Enter opens it.
    f->dirSourceBMP->setFocus();
    // Up moves from the first subfolder to the parent entry above it, and Return opens that entry
    // as a double click does.
    QTest::keyClick(f->dirSourceBMP, Qt::Key_Up);
    QTest::keyClick(f->dirSourceBMP, Qt::Key_Return);
    EXPECT_EQ(f->dirSourceBMP->Path(), root);
    EXPECT_EQ(f->mBrowseFolder, root);
    EXPECT_EQ(f->File1->items(), (QStringList{QStringLiteral("other.ini"), QStringLiteral("USER_BMP.INI")}));
    EXPECT_EQ(QDir::currentPath(), root);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(FindTest, folderThatCannotBeListed_isReportedAndTheListStaysUsable)
{
    auto f = open();
    // Only the first file operation fails, so the first attempt to open sub is reported while the
    // list stays on root.
    FileFaults::failAt(1, QStringLiteral("Permission denied"));
    openFolder(*f, root + QStringLiteral("/sub"));
    ASSERT_EQ(prompts.messages.size(), 1);
    expectMessage(prompts.messages[0],
                  QStringLiteral("Cannot list the folder %1:\nPermission denied")
                      .arg(QDir::toNativeSeparators(root + QStringLiteral("/sub"))),
                  MsgIcon::Exclamation, MsgButtons::OK);
    EXPECT_EQ(f->dirSourceBMP->Path(), root);
    EXPECT_EQ(f->mBrowseFolder, root);

    // The fault is used up, so the same double click now opens sub.
    openFolder(*f, root + QStringLiteral("/sub"));
    EXPECT_EQ(f->dirSourceBMP->Path(), root + QStringLiteral("/sub"));
    EXPECT_EQ(f->File1->items(), QStringList{QStringLiteral("inner.ini")});
}

TEST_F(FindTest, driveChange_makesTheRootCurrentAndListsIt)
{
    const QString drive = root + QStringLiteral("/drive");
    auto f = open();
    offerDrives(*f, {drive});
    openFolder(*f, root + QStringLiteral("/sub"));
    // Choosing a drive makes its root the current folder, resets the folder list there and relists
    // the INI files, even after browsing into sub.
    f->Drive1->setDrive(drive);

    EXPECT_EQ(QDir::currentPath(), drive);
    EXPECT_EQ(f->Drive1->Drive(), drive);
    EXPECT_EQ(f->dirSourceBMP->Path(), drive);
    EXPECT_EQ(f->mBrowseFolder, drive);
    EXPECT_EQ(f->File1->items(), QStringList{QStringLiteral("a.ini")});

    // The next opening starts there.
    auto again = open();
    EXPECT_EQ(again->mBrowseFolder, drive);
    EXPECT_EQ(again->dirSourceBMP->Path(), drive);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(FindTest, driveChange_toTheRoot_buildsThePathWithOneSeparator)
{
    const QString drive = root + QStringLiteral("/drive");
    iniFileName = QStringLiteral("USER_BMP.INI");
    auto f = open();
    offerDrives(*f, {drive});
    f->Drive1->setDrive(drive);
    // Going back to "/" puts the folder list on "/" itself, and Ok must not double the separator:
    // "/" plus USER_BMP.INI gives /USER_BMP.INI.
    f->Drive1->setDrive(QStringLiteral("/"));

    EXPECT_EQ(QDir::currentPath(), QStringLiteral("/"));
    EXPECT_EQ(f->dirSourceBMP->Path(), QStringLiteral("/"));
    QStringList rootIni;
    // The expected file list is whatever the real root holds, read with the same listing helper.
    ASSERT_TRUE(platform::listFiles(QStringLiteral("/"), QStringLiteral("*.ini"), rootIni));
    EXPECT_EQ(f->File1->items(), rootIni);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(g.gIniPath, QStringLiteral("/USER_BMP.INI"));
}

TEST_F(FindTest, driveChange_byTheUsersKey)
{
    const QString drive = root + QStringLiteral("/drive");
    auto f = open();
    offerDrives(*f, {drive});
    f->Drive1->setDrive(QStringLiteral("/"));
    f->Drive1->setFocus();
    // Down moves from "/" to the next offered drive and triggers the same change as a selection.
    QTest::keyClick(f->Drive1, Qt::Key_Down);
    EXPECT_EQ(f->Drive1->Drive(), drive);
    EXPECT_EQ(QDir::currentPath(), drive);
    EXPECT_EQ(f->File1->items(), QStringList{QStringLiteral("a.ini")});
}

TEST_F(FindTest, unavailableDrive_isReportedAndTheListGoesBackToThePreviousDrive)
{
    const QString previous = root + QStringLiteral("/drive");
    // This folder is never created, so entering it fails.
    const QString gone = root + QStringLiteral("/no-medium");
    iniFileName = QStringLiteral("USER_BMP.INI");
    auto f = openOnDrive(previous, {gone});
    // The list is moved away first, yet after the failure it returns to the previous drive's root,
    // not to the browsed folder.
    openFolder(*f, root); // browsing elsewhere; going back ends at the root anyway
    f->Drive1->setDrive(gone);

    ASSERT_EQ(prompts.messages.size(), 1);
    expectMessage(prompts.messages[0], QStringLiteral("Device NOT available!"), MsgIcon::Exclamation, MsgButtons::OK);
    EXPECT_EQ(f->Drive1->Drive(), previous);
    EXPECT_EQ(QDir::currentPath(), previous);
    EXPECT_EQ(f->dirSourceBMP->Path(), previous);
    EXPECT_EQ(f->File1->items(), QStringList{QStringLiteral("a.ini")});

    QTest::mouseClick(f->Command1, Qt::LeftButton);
    // The Ok path uses the restored drive's root.
    EXPECT_EQ(g.gIniPath, previous + QStringLiteral("/USER_BMP.INI"));
}

TEST_F(FindTest, driveFailingForAnotherReason_showsTheSystemsTextWithoutIconAndGoesBack)
{
    const QString previous = root + QStringLiteral("/sub");
    const QString drive = root + QStringLiteral("/drive");
    auto f = openOnDrive(previous, {drive});
    // The first operation, entering the drive, fails. The message is the reason alone, with no
    // icon, unlike the unavailable-drive text.
    FileFaults::failAt(1, QStringLiteral("Permission denied"));
    f->Drive1->setDrive(drive);

    ASSERT_EQ(prompts.messages.size(), 1);
    expectMessage(prompts.messages[0], QStringLiteral("Permission denied"), MsgIcon::None, MsgButtons::OK);
    EXPECT_EQ(f->Drive1->Drive(), previous);
    EXPECT_EQ(QDir::currentPath(), previous);
    EXPECT_EQ(f->mBrowseFolder, previous);
}

TEST_F(FindTest, driveWhoseRootCannotBeListed_goesBackToThePreviousDrive)
{
    const QString previous = root + QStringLiteral("/sub");
    const QString drive = root + QStringLiteral("/drive");
    auto f = openOnDrive(previous, {drive});
    // Unlike the folder list's own listing failure, this report has no icon.
    FileFaults::failAt(2, QStringLiteral("Input/output error")); // entering works, listing fails
    f->Drive1->setDrive(drive);

    ASSERT_EQ(prompts.messages.size(), 1);
    expectMessage(prompts.messages[0],
                  QStringLiteral("Cannot list the folder %1:\nInput/output error").arg(QDir::toNativeSeparators(drive)),
                  MsgIcon::None, MsgButtons::OK);
    EXPECT_EQ(f->Drive1->Drive(), previous);
    EXPECT_EQ(QDir::currentPath(), previous);
    EXPECT_EQ(f->dirSourceBMP->Path(), previous);
}

TEST_F(FindTest, previousDriveFailingToo_isReportedOnceAndTheReturnStops)
{
    const QString previous = root + QStringLiteral("/sub");
    const QString drive = root + QStringLiteral("/drive");
    auto f = openOnDrive(previous, {drive});
    // The new drive is entered but its root cannot be listed; from then on every drive fails.
    // Without a bound the two drives would hand the failure back and forth.
    FileFaults::failAt(2, QStringLiteral("First failure"));
    // Each message arms another failure, so the return to the previous drive fails as well. The
    // cap of 10 keeps a looping window from running forever. Exactly two messages means the return
    // was tried once and then given up.
    prompts.onMessage = [&](const ScriptedPrompts::Message &) {
        if (prompts.messages.size() < 10)
            FileFaults::failAt(1, QStringLiteral("Second failure"));
    };
    f->Drive1->setDrive(drive);
    prompts.onMessage = nullptr;
    // The hook and any armed fault are cleared before checking, so the later drive change runs
    // without failures.
    FileFaults::reset();

    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[0].text.endsWith(QStringLiteral("First failure")));
    expectMessage(prompts.messages[1], QStringLiteral("Second failure"), MsgIcon::None, MsgButtons::OK);
    EXPECT_EQ(f->Drive1->Drive(), previous);

    // Still usable: the drive list works again.
    f->Drive1->setDrive(drive);
    EXPECT_EQ(QDir::currentPath(), drive);
    EXPECT_EQ(f->File1->items(), QStringList{QStringLiteral("a.ini")});
}

// The drive list box on its own.
TEST_F(FindTest, driveList_raisesChangeOnEveryChangeBySelectionButNotWhenOffered)
{
    platform::DriveListBox box(QStringLiteral("Drive1"), nullptr);
    box.setDrives({QStringLiteral("/"), QStringLiteral("/a"), QStringLiteral("/b")});
    QSignalSpy changes(&box, &platform::DriveListBox::Change);
    box.setDrive(QStringLiteral("/a"));
    box.setDrive(QStringLiteral("/a"));
    EXPECT_EQ(changes.count(), 1);
    box.setDrive(QStringLiteral("/new"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(box.Drive(), QStringLiteral("/new"));
    box.setDrives({QStringLiteral("/"), QStringLiteral("/b")});
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(box.Drive(), QStringLiteral("/new"));

    platform::DriveListBox empty(QStringLiteral("Drive1"), nullptr);
    empty.setDrives({});
    QSignalSpy first(&empty, &platform::DriveListBox::Change);
    empty.setDrive(QStringLiteral("/"));
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(empty.Drive(), QStringLiteral("/"));
}
