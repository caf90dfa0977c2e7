/*
 * Builds and runs the main window of the consist tool, on a fixed 760 by 501 client area. The
 * constructor creates every control, then wires them, then resets the window's fields and the
 * shared mc_Brenvik state, which the handlers read and write. Opening a library takes a file from
 * m_prompts and derives its bitmap folder with library::libFolderFromFile. Both are stored in that
 * state, and LoadList then reads the library into g.gVehicles and fills lstSource with one list
 * line per record. Failures reach the user through platform::tell, in the same order.
 */
#include "main/frmBrenvik.h"
#include "main/Library.h"
#include "main/Variations.h"
#include "platform/TextRows.h"
#include "platform/widgets/FormStyle.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/WindowKeys.h"
#include "platform/widgets/WrappedButton.h"
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// The calls run in this order because connectEvents needs every control from buildControls to
// exist, and Form_Load only resets values.
frmBrenvik::frmBrenvik(mc_Brenvik &state, platform::Prompts &prompts, QWidget *parent)
    : QMainWindow(parent), g(state), m_prompts(prompts)
{
    // The default shows a dialog modally: exec returns only once the dialog has closed. Assigning
    // another callable changes how every dialog is shown.
    showModal = [](QDialog &dialog) { dialog.exec(); };
    buildControls();
    connectEvents();
    Form_Load();
}

frmBrenvik::~frmBrenvik() = default;

// Every control takes absolute coordinates in the fixed client area, so moving or resizing one
// means checking its neighbours by hand.
void frmBrenvik::buildControls()
{
    platform::formstyle::setUpForm(*this, "frmBrenvik", platform::kTitle);
    // With CustomizeWindowHint only the listed hints apply, so the title bar has minimize and
    // close buttons but no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(760, 501);
    platform::formstyle::paintWhiteOnGreen(*client);
    client->setFont(platform::formstyle::sansSerif(false));
    setCentralWidget(client);

    // Created before picConsist, so the band lies behind the train.
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/brenvik/consist_band.png")));
    Image1->setGeometry(0, 6, 760, 70);

    picConsist = new platform::PictureBox(QStringLiteral("picConsist"), Qt::black, 0, 9, 39, 38, client);
    picConsist->setAccessibleName(tr("Consist area"));

    // Each picture button is 21 by 20 with a 16 by 16 icon from ":/brenvik/<picture>.png". Its
    // description serves as both tooltip and accessible name.
    const auto pictureButton = [client](const char *name, const char *picture, int left, int top, const QString &does) {
        auto *button = new QPushButton(client);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(QStringLiteral(":/brenvik/%1.png").arg(QLatin1String(picture))));
        button->setIconSize(QSize(16, 16));
        button->setGeometry(left, top, 21, 20);
        button->setToolTip(does);
        button->setAccessibleName(does);
        return button;
    };
    cmdLBegin = pictureButton("cmdLBegin", "lbegin", 8, 80, tr("Show the train's left end"));
    cmdLeft = pictureButton("cmdLeft", "left", 30, 80, tr("Slide the train right, showing more of its left side"));
    cmdAdd = pictureButton("cmdAdd", "add", 401, 80, tr("Insert the vehicle"));
    cmdUndo = pictureButton("cmdUndo", "undo", 423, 80, tr("Undo the last insert"));
    cmdReset = pictureButton("cmdReset", "reset", 445, 80, tr("Reset the consist"));
    cmdX = pictureButton("cmdX", "makeconsist", 467, 80, tr("Make the train"));

    chkInherit = new QCheckBox(QStringLiteral("Inherit Attributes"), client);
    chkInherit->setObjectName(QStringLiteral("chkInherit"));
    chkInherit->setGeometry(522, 80, 116, 18);
    chkInherit->setChecked(false);
    platform::formstyle::paintWhiteOnGreen(*chkInherit);

    cmdRight = pictureButton("cmdRight", "right", 709, 80, tr("Slide the train left, showing more of its right side"));
    cmdRBegin = pictureButton("cmdRBegin", "rbegin", 731, 80, tr("Show the train's right end"));

    // The heading puts "Country" at character 40 and "Era" at character 49. Only in a fixed-pitch
    // font, which lstSource shares, do these stand over the columns of library::listLine's
    // 51-character lines.
    Label1 = new QLabel(QStringLiteral("Label") + QString(34, QLatin1Char(' ')) + QStringLiteral("Country  Era"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 103, 383, 20);
    Label1->setFont(platform::formstyle::fixedPitch());
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1->setLineWidth(1);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    {
        // The heading takes the button colours and fills its background, so it stands apart from
        // the green client area.
        QPalette pal = Label1->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Button));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ButtonText));
        Label1->setPalette(pal);
        Label1->setAutoFillBackground(true);
    }

    cmdUpd = pictureButton("cmdUpd", "upd", 401, 104, tr("Queue the single vehicle"));
    // picPreview gets its accessible name further down, next to picVAR's.
    picPreview = new platform::PictureBox(QStringLiteral("picPreview"), platform::formstyle::green(), 423, 104, 13, 13, client);

    // The fixed-pitch font keeps every list line's columns under Label1's heading.
    lstSource = new platform::ListBox(QStringLiteral("lstSource"), client);
    lstSource->setGeometry(8, 125, 383, 214);
    lstSource->setFont(platform::formstyle::fixedPitch());
    lstSource->setAccessibleName(tr("Library vehicles"));

    // The add-consist window's scratch picture; it is drawn on but never shown.
    picAppo = new platform::PictureBox(QStringLiteral("picAppo"), client->palette().color(QPalette::Base), 600, 189, 149, 61, client);
    picAppo->hide();

    picVAR = new platform::PictureBox(QStringLiteral("picVAR"), platform::formstyle::green(), 401, 205, 13, 13, client);
    picVAR->setAccessibleName(tr("Variation overlay"));
    picPreview->setAccessibleName(tr("Vehicle preview"));

    cmdVarSu = pictureButton("cmdVarSu", "varsu", 401, 280, tr("Next variation"));
    cmdVarGiu = pictureButton("cmdVarGiu", "vargiu", 423, 280, tr("Previous variation"));

    lblVAR = new QLabel(QStringLiteral("Variation:"), client);
    lblVAR->setObjectName(QStringLiteral("lblVAR"));
    lblVAR->setGeometry(447, 282, 173, 15);
    platform::formstyle::paintWhiteOnGreen(*lblVAR);

    // Text buttons share one row (top 318) and one 88 by 28 size. WrappedButton lets the long
    // USER_BMP.INI captions break over two lines.
    const auto textButton = [client](const char *name, const QString &caption, int left) {
        QPushButton *button = new platform::WrappedButton(caption, client);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(caption);
        button->setGeometry(left, 318, 88, 28);
        return button;
    };
    Command1 = textButton("Command1", QStringLiteral("Erase Last"), 488);
    Command4 = textButton("Command4", QStringLiteral("Replace USER_BMP.INI"), 576);
    Command3 = textButton("Command3", QStringLiteral("Append to USER_BMP.INI"), 664);

    lstOriginalFile = new platform::ListBox(QStringLiteral("lstOriginalFile"), client);
    lstOriginalFile->setGeometry(8, 351, 744, 144);
    lstOriginalFile->setFont(platform::formstyle::fixedPitch());
    lstOriginalFile->setAccessibleName(tr("Queued USER_BMP.INI entries"));

    // Each action is parented to the window and added to the given menu, and its caption also
    // serves as the action's text.
    const auto menuItem = [this](QMenu *menu, const char *name, const QString &caption) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        return action;
    };
    menuFile = menuBar()->addMenu(QStringLiteral("&File"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuOpen = menuItem(menuFile, "menuOpen", QStringLiteral("&Open"));
    menuFind = menuItem(menuFile, "menuFind", QStringLiteral("Find/Edit  &USER_BMP.INI"));
    menuExit = menuItem(menuFile, "menuExit", QStringLiteral("&Exit"));
    menux = menuBar()->addMenu(QStringLiteral("?"));
    menux->setObjectName(QStringLiteral("menux"));
    menuHelp = menuItem(menux, "menuHelp", QStringLiteral("&Help"));
    menuAbout = menuItem(menux, "menuAbout", QStringLiteral("&About"));

    // The window takes the client area plus the menu bar and cannot be resized; it opens in the
    // middle of the screen.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    platform::formstyle::centreOnScreen(*this);
}

// The list box reports a pick through its own Click signal, while buttons and menu items use
// clicked and triggered.
void frmBrenvik::connectEvents()
{
    connect(menuOpen, &QAction::triggered, this, &frmBrenvik::menuOpen_Click);
    connect(menuFind, &QAction::triggered, this, &frmBrenvik::menuFind_Click);
    connect(menuExit, &QAction::triggered, this, &frmBrenvik::menuExit_Click);
    connect(menuHelp, &QAction::triggered, this, &frmBrenvik::menuHelp_Click);
    connect(menuAbout, &QAction::triggered, this, &frmBrenvik::menuAbout_Click);

    connect(lstSource, &platform::ListBox::Click, this, &frmBrenvik::lstSource_Click);
    connect(cmdVarSu, &QPushButton::clicked, this, &frmBrenvik::cmdVarSu_Click);
    connect(cmdVarGiu, &QPushButton::clicked, this, &frmBrenvik::cmdVarGiu_Click);

    connect(cmdAdd, &QPushButton::clicked, this, &frmBrenvik::cmdAdd_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmBrenvik::cmdUndo_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmBrenvik::cmdReset_Click);
    connect(cmdLBegin, &QPushButton::clicked, this, &frmBrenvik::cmdLBegin_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &frmBrenvik::cmdLeft_Click);
    connect(cmdRight, &QPushButton::clicked, this, &frmBrenvik::cmdRight_Click);
    connect(cmdRBegin, &QPushButton::clicked, this, &frmBrenvik::cmdRBegin_Click);
    connect(cmdX, &QPushButton::clicked, this, &frmBrenvik::cmdX_Click);

    connect(cmdUpd, &QPushButton::clicked, this, &frmBrenvik::cmdUpd_Click);
    connect(Command1, &QPushButton::clicked, this, &frmBrenvik::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBrenvik::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBrenvik::Command4_Click);
    // Enter presses whichever button has focus, anywhere in the window.
    platform::enterClicksFocusedButton(*this);
}

// mVarExists starts with only the plain picture, so the variation buttons have nothing else to
// step to. The shared state loses any library, USER_BMP.INI path and inherited bitmap path, and
// both counts go to zero.
void frmBrenvik::Form_Load()
{
    mVarName = variations::slotNames();
    // Only the plain picture is there until a vehicle is selected.
    mVarExists = variations::plainOnly();
    mLastWidth = 0;
    // No USER_BMP.INI, no library and no inherited attributes yet.
    g.gIniPath.clear();
    g.gLibraryFile.clear();
    g.gInherited.Path.clear();
    g.gConsistCount = 0;
    g.gSpecialCount = 0;
}

void frmBrenvik::menuOpen_Click()
{
    platform::OpenDialog dialog;
    dialog.filter = QStringLiteral("Source File (*.txt)|*.txt");
    dialog.fileName = QStringLiteral("*.txt");
    dialog.title = QStringLiteral("Get the Source Atributes File");
    dialog.initDir = QDir::currentPath();
    // Nothing comes back when the dialog is cancelled.
    const std::optional<QString> chosen = m_prompts.openFile(dialog);
    if (!chosen)
        return;
    // The dialog closed without naming a file.
    if (*chosen == QLatin1String("*.txt") || chosen->isEmpty())
        return;

    // The bitmaps lie in the folder named as the file without its extension; a name without one
    // has no such folder, and no other library's folder may stand in for it.
    const std::optional<QString> folder = library::libFolderFromFile(*chosen);
    // The failure names the chosen file and is worded for the "open" action. The state keeps the
    // library that was open before.
    if (!folder) {
        platform::tell(m_prompts, platform::Status::failure(*chosen, QStringLiteral(
                                      "A library's name needs an extension, such as .txt: its bitmaps lie in "
                                      "the folder of the same name without it."))
                                      .message(QStringLiteral("open")));
        return;
    }
    // The file and folder are stored only once both are known, so a rejected choice never leaves a
    // file paired with another library's folder.
    g.gLibraryFile = *chosen;
    g.gLibFolder = *folder;
    LoadList();
}

// The busy pointer lives only inside the inner block, so it is released before any failure is
// reported.
void frmBrenvik::LoadList()
{
    platform::Status read = platform::Status::success();
    {
        const platform::BusyPointer busy(m_prompts);
        // The list is emptied before reading. After a failed read it stays empty, while
        // readLibrary leaves g.gVehicles as it was.
        lstSource->Clear();
        // A list filled anew has no vehicle picked yet, whatever the old selection named.
        dropSelection();
        // An empty library keeps the old table, but its trains go into its own folder.
        platform::TextRows lines;
        // lines is a fresh table that readLibrary fills in step with g.gVehicles, one 51-character
        // row per record. For a library without lines both are left untouched, so lines stays
        // empty and the list shows nothing.
        read = library::readLibrary(g.gLibraryFile, g.gLibFolder, g.gVehicles, &lines);
        if (read) {
            // The library base is taken from the folder only after a successful read. Trains made
            // next are numbered and saved under it.
            g.gLibBase = library::libBase(g.gLibFolder);
            lstSource->AddItems(lines);
            // Each successful load starts with attribute inheritance switched off.
            chkInherit->setChecked(false);
        }
    }
    // Reported once the pointer is back to the arrow.
    if (!read)
        platform::tell(m_prompts, read.message(QStringLiteral("read")));
}
