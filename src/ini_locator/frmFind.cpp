/*
 * A dialog that lets the user pick a drive, a folder and an *.ini file in it through three linked
 * lists: changing the drive relists the folders, and changing the folder relists the files. The
 * chosen path goes into the shared state's gIniPath, either when a file is clicked or when Ok or
 * Edit join the browsed folder with mIniFileName. Ok accepts after a confirming question, Edit
 * starts an editor on the path after its own question, and Exit rejects. Every failed listing goes
 * through reportListing.
 */
#include "ini_locator/frmFind.h"
#include "ini_locator/LocatorRules.h"
#include "platform/Drives.h"
#include "platform/widgets/DirListBox.h"
#include "platform/widgets/DriveListBox.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FormStyle.h"
#include "platform/widgets/WindowKeys.h"
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::Status;
using platform::ask;
using platform::tell;

frmFind::frmFind(mc_Brenvik &state, platform::Prompts &prompts, QString &iniFileName, QWidget *parent)
    : QDialog(parent), g(state), m_prompts(prompts), mIniFileName(iniFileName)
{
    // Controls must exist before connectEvents takes their pointers, and Form_Load runs last so
    // the lists are filled on a fully built form.
    buildControls();
    connectEvents();
    Form_Load();
}

void frmFind::buildControls()
{
    using platform::formstyle::px;
    using platform::formstyle::twips;

    platform::formstyle::setUpForm(*this, "frmFind", platform::kTitle);
    setFixedSize(px(5505), px(6090));
    platform::formstyle::paintWhiteOnGreen(*this);

    Label2 = new QLabel(QStringLiteral("Select DRIVE and FOLDER containing USER_BMP.INI"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(165, 180, 5160, 420));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);
    QFont labelFont = platform::formstyle::sansSerif(true);
    labelFont.setPointSizeF(9.75);
    Label2->setFont(labelFont);

    Drive1 = new platform::DriveListBox(QStringLiteral("Drive1"), this);
    Drive1->setGeometry(twips(165, 990, 5160, 315));
    dirSourceBMP = new platform::DirListBox(QStringLiteral("dirSourceBMP"), this);
    dirSourceBMP->setGeometry(twips(165, 1395, 5160, 1665));
    File1 = new platform::FileListBox(QStringLiteral("File1"), this);
    File1->setGeometry(twips(165, 3405, 5160, 1455));
    File1->setPattern(QStringLiteral("*.ini"));
    Drive1->setAccessibleDescription(tr("Drives"));
    dirSourceBMP->setAccessibleName(tr("Folders"));
    File1->setAccessibleName(tr("INI files"));

    // All three buttons share one top, width and height and differ only in their left edge.
    auto button = [this](const char *name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(twips(left, 5355, 1720, 495));
        b->setAutoDefault(false); // the form has no default button: Enter opens folders
        return b;
    };
    Command1 = button("Command1", QStringLiteral("Ok"), 165);
    cmdEdit = button("cmdEdit", QStringLiteral("Edit"), 1890);
    Command2 = button("Command2", QStringLiteral("Exit"), 3600);

    setTabOrder(Drive1, dirSourceBMP);
    setTabOrder(dirSourceBMP, Command2);
    setTabOrder(Command2, File1);
    setTabOrder(File1, Command1);
    setTabOrder(Command1, cmdEdit);

    platform::formstyle::centreOnScreen(*this);
}

void frmFind::connectEvents()
{
    connect(Drive1, &platform::DriveListBox::Change, this, &frmFind::Drive1_Change);
    connect(dirSourceBMP, &platform::DirListBox::Change, this, &frmFind::dirSourceBMP_Change);
    connect(dirSourceBMP, &platform::DirListBox::OpenFailed, this, &frmFind::reportListing);
    connect(File1, &platform::FileListBox::Click, this, &frmFind::File1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFind::Command1_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmFind::cmdEdit_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFind::Command2_Click);
    platform::enterClicksFocusedButton(*this);
    platform::ignoreEscape(*this); // no cancel button: Exit or the close box leave
}

void frmFind::Form_Load()
{
    // Starting from the current folder means Ok or Edit pressed before any browsing still build a
    // full path.
    mBrowseFolder = platform::currentFolder();
    // The lists start where the process stands; showing it is no change of drive or folder.
    const QSignalBlocker quietDrive(Drive1);
    const QSignalBlocker quietFolder(dirSourceBMP);
    // The drive holding the current folder is chosen from Drive1's own drive list, so the
    // selection matches one of its entries.
    Drive1->setDrive(platform::driveOf(mBrowseFolder, Drive1->drives()));
    reportListing(dirSourceBMP->setPath(mBrowseFolder));
    reportListing(File1->setPath(mBrowseFolder));
}

void frmFind::Drive1_Change()
{
    // This is read before the new drive is entered, so it names the drive in use before the change
    // and can be restored on failure.
    const QString previous = platform::driveOf(platform::currentFolder(), Drive1->drives());
    const QString chosen = Drive1->Drive();
    platform::DriveStatus entered = platform::enterDrive(chosen);
    if (entered.ok) {
        // Runs dirSourceBMP_Change before it returns.
        if (const Status listed = dirSourceBMP->setPath(chosen); !listed)
            entered = {false, false, listed.message(QStringLiteral("list the folder"))};
    }
    if (entered.ok)
        return;

    if (entered.unavailable)
        tell(m_prompts, QStringLiteral("Device NOT available!"));
    else
        m_prompts.message(entered.description, QString(), MsgIcon::None, MsgButtons::OK);
    // Going back runs this handler again for the previous drive; when that fails too, stop.
    if (mReturningToPrevious)
        return;
    // The flag is held only around the nested setDrive. If going back fails too, that inner call
    // reports and stops instead of bouncing between two failing drives.
    mReturningToPrevious = true;
    Drive1->setDrive(previous);
    mReturningToPrevious = false;
}

void frmFind::dirSourceBMP_Change()
{
    // mBrowseFolder follows the folder list, so buildFullPath joins the name onto the folder the
    // user is looking at.
    mBrowseFolder = dirSourceBMP->Path();
    reportListing(File1->setPath(mBrowseFolder));
}

void frmFind::File1_Click()
{
    // A negative index means no file is selected, and nothing changes.
    const int selected = File1->ListIndex();
    if (selected < 0)
        return;
    mIniFileName = File1->List(selected);
    // The clicked file with the folder the list shows: Append and Replace write exactly that file,
    // whatever the current folder is when they run.
    g.gIniPath = inilocator::withTrailingSep(File1->Path()) + mIniFileName;
}

void frmFind::buildFullPath()
{
    // The separator is added only when it is missing, so "C:\Trains" and "C:\Trains\" both join
    // with the file name to give "C:\Trains\USER_BMP.INI". This replaces any path set by
    // File1_Click.
    mBrowseFolder = inilocator::withTrailingSep(mBrowseFolder);
    g.gIniPath = mBrowseFolder + mIniFileName;
}

void frmFind::Command1_Click()
{
    buildFullPath();
    // The dialog closes only when the user confirms, and gIniPath keeps the built path either way.
    if (ask(m_prompts, inilocator::okQuestion(g.gIniPath)))
        accept();
}

void frmFind::cmdEdit_Click()
{
    buildFullPath();
    if (!ask(m_prompts, inilocator::editQuestion(g.gIniPath)))
        return;
    // A failure to start the editor is reported with the INI path and the reason the start
    // returned.
    if (const Status started = m_prompts.startProgram(inilocator::editorCommand(g.gIniPath)); !started)
        tell(m_prompts, Status::failure(g.gIniPath, started.reason()).message(QStringLiteral("edit")));
}

void frmFind::Command2_Click()
{
    reject();
}

void frmFind::reportListing(const Status &listed)
{
    // A successful listing says nothing, so callers can pass every listing result through here.
    if (!listed)
        tell(m_prompts, listed.message(QStringLiteral("list the folder")));
}
