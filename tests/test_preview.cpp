/*
 * Drives the main window's vehicle preview. A click on a library row loads that vehicle's bitmap
 * into picPreview. When the row's variation flag is exactly "Y", the click also looks for overlay
 * bitmaps named after the vehicle bitmap plus a direction letter and digit, and records the slots
 * it finds in varExists(). cmdVarSu and cmdVarGiu then step curVar up or down through those slots,
 * wrapping through slot 0 ("No"), and show each overlay in picVAR with its name in lblVAR.
 * FileFaults::count() tells how many file operations a selection made. A load that fails must
 * leave the previous picture on show.
 */
#include "WindowTestSupport.h"
#include "main/Variations.h"
#include "main/frmBrenvik.h"
#include "platform/FileFaults.h"
#include "platform/widgets/PictureBox.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::FileFaults;

namespace {

// Every picture is one solid colour, so a single pixel tells which file a box is showing.
const QRgb kVehicle = qRgb(200, 30, 30);
const QRgb kOther = qRgb(30, 30, 200);
const QRgb kNorth = qRgb(250, 250, 0);
const QRgb kSouth = qRgb(0, 250, 250);

// A library line with its line end: no pantograph, not animated, bitmap in type folder "E".
QByteArray vehicleLine(const char *label, char variations, const char *file)
{
    // The variation flag is the one character appended after the nine fixed ones; tests pass 'Y',
    // 'N', 'y' or ' ' there.
    return libraryLine({.label = label, .flags = QByteArray("Y58NLNNN0") + variations, .file = file}) + "\r\n";
}

// Flags with "Y" at slot 0 and at the slots given.
variations::SlotTexts flagsWith(std::initializer_list<int> available)
{
    // Slot numbers pair with overlay names in these tests as follows: N0 to N9 are 1 to 10, E0 to
    // E9 are 11 to 20, W0 to W9 are 21 to 30, and S0 to S9 are 31 to 40. So flagsWith({1, 40})
    // means N0 and S9.
    variations::SlotTexts flags = variations::plainOnly();
    for (int k : available)
        flags[size_t(k)] = QStringLiteral("Y");
    return flags;
}

class Preview : public MainWindowTest {
protected:
    // Writes lib/trains.txt and opens it as the user would; the bitmaps go to lib/trains/E.
    void openLibrary(const QByteArray &lines)
    {
        open(writeFile(QStringLiteral("lib/trains.txt"), lines));
        // A message here would mean the library was not read, so the test stops at once.
        ASSERT_TRUE(prompts.messages.isEmpty());
    }
    QString bitmap(const QString &name, QImage image)
    {
        // Returns the path writeBmp reports, which tests compare with curPath().
        return writeBmp(QStringLiteral("lib/trains/E/") + name, image);
    }
    QString bitmapPath(const QString &name) const { return path(QStringLiteral("lib/trains/E/") + name); }

    // The leading :: calls the namespace-scope clickRow helper rather than this member, which
    // would otherwise call itself.
    void clickRow(int row) { ::clickRow(*window->lstSource, row); }

    QString label() const { return window->lblVAR->text(); }
    bool overlayShown() const { return window->picVAR->isVisible(); }
    QRgb overlayPixel(int x, int y) const { return window->picVAR->surface().pixel(x, y); }
    QRgb previewPixel(int x, int y) const { return window->picPreview->surface().pixel(x, y); }
    QSize previewSize() const { return {window->picPreview->Width(), window->picPreview->Height()}; }
    QSize overlaySize() const { return {window->picVAR->Width(), window->picVAR->Height()}; }
    bool buttonsEnabled() const { return window->cmdVarSu->isEnabled() && window->cmdVarGiu->isEnabled(); }
    bool buttonsDisabled() const { return !window->cmdVarSu->isEnabled() && !window->cmdVarGiu->isEnabled(); }
    // Slot 0 stands for the plain picture and slots 1 to 40 for the overlays.
    std::array<QString, 41> flags() const { return window->varExists(); }

    // The variation `name` is shown: its label, and its overlay on show at `size` with `colour`
    // in its far corner.
    void expectOverlay(const char *name, QSize size, QRgb colour) const
    {
        EXPECT_EQ(label(), QStringLiteral("Variation: ") + QLatin1String(name));
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(overlaySize(), size);
        // The bottom-right pixel is checked, so an overlay of the wrong size or colour fails here.
        EXPECT_EQ(overlayPixel(size.width() - 1, size.height() - 1), colour);
    }

    static QString loadFailure(const QString &file, const char *reason)
    {
        // A load failure puts the path in native form on the first line and the reason on the
        // second.
        return QStringLiteral("Cannot load %1:\n%2").arg(QDir::toNativeSeparators(file), QLatin1String(reason));
    }
};

} // namespace

TEST_F(Preview, selectionAndSteppingThroughN0AndS9)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp") + vehicleLine("Other", 'N', "other.bmp"));
    const QString loco = bitmap(QStringLiteral("loco.bmp"), solidImage(120, 58, QColor(kVehicle)));
    bitmap(QStringLiteral("loco_N0.bmp"), solidImage(10, 8, QColor(kNorth)));
    bitmap(QStringLiteral("loco_S9.bmp"), solidImage(12, 6, QColor(kSouth)));
    window->chkInherit->setChecked(true);

    // The click clears chkInherit, sets gSelVehicle to the 1-based record number (row 0 gives 1),
    // and starts at slot 0 with the overlay hidden.
    clickRow(0);
    EXPECT_FALSE(window->chkInherit->isChecked());
    EXPECT_EQ(state.gSelVehicle, 1);
    EXPECT_EQ(window->curPath(), loco);
    EXPECT_EQ(flags(), flagsWith({1, 40}));
    EXPECT_EQ(window->curVar(), 0);
    EXPECT_EQ(label(), QStringLiteral("Variation: No"));
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(previewSize(), QSize(120, 58));
    EXPECT_EQ(previewPixel(119, 57), kVehicle);

    // Only slots 1 and 40 were found, so Su moves from 0 to 1, then to 40, then wraps back to 0.
    click("cmdVarSu");
    expectOverlay("N0", QSize(10, 8), kNorth);
    EXPECT_EQ(window->curVar(), 1);

    click("cmdVarSu");
    expectOverlay("S9", QSize(12, 6), kSouth);
    EXPECT_EQ(window->curVar(), 40);

    click("cmdVarSu");
    EXPECT_EQ(label(), QStringLiteral("Variation: No"));
    EXPECT_EQ(window->curVar(), 0);
    EXPECT_FALSE(overlayShown());
    // Hidden, not emptied.
    EXPECT_EQ(overlaySize(), QSize(12, 6));

    // Giu walks the same slots backwards, from 0 to 40 and then to 1, and shows the hidden overlay
    // again.
    click("cmdVarGiu");
    EXPECT_EQ(label(), QStringLiteral("Variation: S9"));
    EXPECT_TRUE(overlayShown());
    click("cmdVarGiu");
    EXPECT_EQ(label(), QStringLiteral("Variation: N0"));
    EXPECT_EQ(overlayPixel(0, 0), kNorth);

    // The preview is never touched by the variation buttons.
    EXPECT_EQ(previewSize(), QSize(120, 58));
    EXPECT_EQ(previewPixel(0, 0), kVehicle);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, flaggedVehicleWithoutOverlaysAlwaysComesBackToNo)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(30, 20, QColor(kVehicle)));

    // Counting starts here so that only the selection's own file operations are counted.
    FileFaults::reset();
    clickRow(0);
    // 40 overlay look-ups, then the bitmap's look-up and load.
    EXPECT_EQ(FileFaults::count(), 42);
    EXPECT_TRUE(buttonsEnabled());
    // With no overlay slot found, each click in either direction wraps straight back to slot 0.
    for (const char *button : {"cmdVarSu", "cmdVarGiu", "cmdVarSu"}) {
        click(button);
        EXPECT_EQ(label(), QStringLiteral("Variation: No")) << button;
        EXPECT_FALSE(overlayShown()) << button;
        EXPECT_EQ(window->curVar(), 0);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, onlyAnExactCapitalYLooksForVariations)
{
    // Rows 0 to 2 carry 'N', ' ' and 'y', and row 3 carries 'Y'; loco_E3.bmp fills slot 14 for the
    // flagged row only.
    openLibrary(vehicleLine("No", 'N', "loco.bmp") + vehicleLine("Blank", ' ', "loco.bmp")
                + vehicleLine("Small y", 'y', "loco.bmp") + vehicleLine("Yes", 'Y', "loco.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(30, 20, QColor(kVehicle)));
    bitmap(QStringLiteral("loco_E3.bmp"), solidImage(5, 5, QColor(kNorth)));

    // After a flagged vehicle, so every flag and the buttons have something to undo.
    for (int row : {0, 1, 2}) {
        select(3);
        ASSERT_EQ(flags(), flagsWith({14}));
        FileFaults::reset();
        // A row without an exact 'Y' makes two file operations against 42 for a flagged one. Its
        // label is a single space, both buttons are disabled and only slot 0 is set.
        select(row);
        EXPECT_EQ(FileFaults::count(), 2) << "only the bitmap is looked up and loaded, row " << row;
        EXPECT_EQ(label(), QStringLiteral(" ")) << row;
        EXPECT_TRUE(buttonsDisabled()) << row;
        EXPECT_EQ(flags(), flagsWith({})) << row;
        EXPECT_EQ(window->curVar(), 0);
        EXPECT_EQ(state.gSelVehicle, row + 1);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, upperCaseBmpPathKeepsLowerCaseOverlayNames)
{
    // The overlay name keeps the bitmap's "LOCO" stem and adds "_E0.bmp", so this file is found
    // for slot 11.
    openLibrary(vehicleLine("Loco", 'Y', "LOCO.BMP"));
    const QString loco = bitmap(QStringLiteral("LOCO.BMP"), solidImage(30, 20, QColor(kVehicle)));
    bitmap(QStringLiteral("LOCO_E0.bmp"), solidImage(7, 4, QColor(kNorth)));

    select(0);
    EXPECT_EQ(window->curPath(), loco);
    EXPECT_EQ(flags(), flagsWith({11}));
    click("cmdVarSu");
    EXPECT_EQ(label(), QStringLiteral("Variation: E0"));
    EXPECT_EQ(overlaySize(), QSize(7, 4));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, pathWithBmpTwiceTakesTheFirst)
{
    // The stem is cut at the first ".bmp". For "x.bmp/loco.bmp" the overlays are therefore looked
    // for as "x_N0.bmp" and onwards, beside the folder x.bmp, and x_N1.bmp fills slot 2.
    openLibrary(vehicleLine("Loco", 'Y', "x.bmp/loco.bmp"));
    bitmap(QStringLiteral("x.bmp/loco.bmp"), solidImage(30, 20, QColor(kVehicle)));
    bitmap(QStringLiteral("x.bmp/loco_N0.bmp"), solidImage(5, 5, QColor(kOther))); // not where it is looked for
    bitmap(QStringLiteral("x_N1.bmp"), solidImage(6, 3, QColor(kNorth)));

    select(0);
    EXPECT_EQ(flags(), flagsWith({2}));
    click("cmdVarSu");
    EXPECT_EQ(label(), QStringLiteral("Variation: N1"));
    EXPECT_EQ(overlayPixel(0, 0), kNorth);
    EXPECT_EQ(previewPixel(0, 0), kVehicle);
}

TEST_F(Preview, folderNamedLikeAnOverlayDoesNotCount)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(30, 20, QColor(kVehicle)));
    // Folders named like the overlays for slots 1 and 2 are skipped, so only loco_N2.bmp's slot 3
    // counts.
    makeDir(QStringLiteral("lib/trains/E/loco_N0.bmp"));
    makeDir(QStringLiteral("lib/trains/E/LOCO_N1.BMP"));
    bitmap(QStringLiteral("loco_N2.bmp"), solidImage(4, 4, QColor(kNorth)));

    select(0);
    EXPECT_EQ(flags(), flagsWith({3}));
}

TEST_F(Preview, overlayDifferingInCaseIsFoundAndLoaded)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp"));
    const QString loco = bitmap(QStringLiteral("loco.bmp"), solidImage(30, 20, QColor(kVehicle)));
    // The file differs in case in both its stem and its extension yet is found. Giu from slot 0
    // lands on slot 25, the only one found, and the label shows "W4" in capitals.
    bitmap(QStringLiteral("LOCO_w4.BMP"), solidImage(9, 3, QColor(kSouth)));

    select(0);
    EXPECT_EQ(flags(), flagsWith({25}));
    EXPECT_EQ(window->curPath(), loco);
    click("cmdVarGiu");
    expectOverlay("W4", QSize(9, 3), kSouth);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, bitmapDifferingInCaseIsShown)
{
    openLibrary(vehicleLine("Loco", 'N', "Loco.bmp"));
    bitmap(QStringLiteral("LOCO.BMP"), solidImage(31, 21, QColor(kVehicle)));

    select(0);
    // curPath keeps the library's spelling while the file on disk, differing in case, is the one
    // that loads.
    EXPECT_EQ(window->curPath(), bitmapPath(QStringLiteral("Loco.bmp")));
    EXPECT_EQ(previewSize(), QSize(31, 21));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, previewKeepsItsPictureWhenTheBitmapCannotBeLoaded)
{
    openLibrary(vehicleLine("Loco", 'N', "loco.bmp") + vehicleLine("Missing", 'Y', "gone.bmp")
                + vehicleLine("Broken", 'N', "broken.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(40, 30, QColor(kVehicle)));
    bitmap(QStringLiteral("gone_N0.bmp"), solidImage(4, 4, QColor(kNorth)));
    // The file has a bitmap's name but holds no picture, so loading fails for a reason other than
    // a missing file.
    writeFile(QStringLiteral("lib/trains/E/broken.bmp"), "this is no picture");

    select(0);
    ASSERT_EQ(previewSize(), QSize(40, 30));
    window->chkInherit->setChecked(true);

    // "gone.bmp" is missing but its overlay exists. The message comes and the preview keeps its 40
    // by 30 picture, yet the selection, the cleared chkInherit and overlay slot 1 all take effect.
    clickRow(1);
    expectOneMessage(loadFailure(bitmapPath(QStringLiteral("gone.bmp")), "No such file or directory"));
    EXPECT_EQ(previewSize(), QSize(40, 30));
    EXPECT_EQ(previewPixel(39, 29), kVehicle);
    // The selection itself took place.
    EXPECT_EQ(state.gSelVehicle, 2);
    EXPECT_EQ(window->curPath(), bitmapPath(QStringLiteral("gone.bmp")));
    EXPECT_FALSE(window->chkInherit->isChecked());
    EXPECT_EQ(flags(), flagsWith({1}));
    EXPECT_EQ(label(), QStringLiteral("Variation: No"));

    // The preview shows another vehicle: Insert takes nothing and says why.
    prompts.clear();
    click("cmdAdd");
    expectOneMessage(QStringLiteral("Cannot insert %1:\nNo such file or directory")
                         .arg(QDir::toNativeSeparators(bitmapPath(QStringLiteral("gone.bmp")))));
    EXPECT_EQ(state.gConsistCount, 0);
    EXPECT_EQ(window->picConsist->Width(), 39);

    prompts.clear();
    select(2);
    ASSERT_EQ(prompts.messages.size(), 1);
    // Only the start of the text is checked, since the reason for a picture that cannot be read is
    // not a fixed string.
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("Cannot load %1:\n").arg(QDir::toNativeSeparators(bitmapPath(QStringLiteral("broken.bmp"))))))
        << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(previewSize(), QSize(40, 30));
    EXPECT_EQ(state.gSelVehicle, 3);
}

TEST_F(Preview, overlayThatCannotBeLoadedKeepsThePreviousOne)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(40, 30, QColor(kVehicle)));
    bitmap(QStringLiteral("loco_N0.bmp"), solidImage(10, 8, QColor(kNorth)));
    const QString south = bitmap(QStringLiteral("loco_S0.bmp"), solidImage(12, 6, QColor(kSouth)));

    select(0);
    click("cmdVarSu");
    ASSERT_EQ(label(), QStringLiteral("Variation: N0"));
    // The file is removed after the selection scanned the folder, so slot 31 stays recorded and Su
    // still steps there.
    QFile::remove(south); // gone since the selection

    // The failed load moves curVar to 31 and the label to S0, but the overlay box keeps N0's
    // picture.
    click("cmdVarSu");
    expectOneMessage(loadFailure(south, "No such file or directory"));
    EXPECT_EQ(label(), QStringLiteral("Variation: S0"));
    EXPECT_EQ(window->curVar(), 31);
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(overlaySize(), QSize(10, 8));
    EXPECT_EQ(overlayPixel(0, 0), kNorth);

    // The box shows the N0 overlay, not S0's: Insert takes nothing and says why.
    prompts.clear();
    click("cmdAdd");
    expectOneMessage(QStringLiteral("Cannot insert %1:\nNo such file or directory").arg(QDir::toNativeSeparators(south)));
    EXPECT_EQ(state.gConsistCount, 0);
    // Back at the plain picture, the vehicle goes in.
    click("cmdVarSu");
    click("cmdAdd");
    EXPECT_EQ(state.gConsistCount, 1);
}

// With the list read again no vehicle is selected, and the selection side shows none: what the
// window shows is what Insert would use.
TEST_F(Preview, aDroppedSelectionShowsNothing)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(40, 30, QColor(kVehicle)));
    bitmap(QStringLiteral("loco_N0.bmp"), solidImage(10, 8, QColor(kNorth)));
    select(0);
    click("cmdVarSu");
    // Disabled by hand, to show that reading the list again enables both buttons once more.
    window->cmdVarGiu->setEnabled(false);

    // Reading the same library again drops the selection. Preview and overlay go back to 13 by 13
    // boxes in their back colour, and the label shows "Variation:" with no name.
    open(state.gLibraryFile);

    EXPECT_EQ(window->lstSource->ListIndex(), -1);
    EXPECT_EQ(previewSize(), QSize(13, 13));
    EXPECT_EQ(previewPixel(12, 12), window->picPreview->surface().backColor().rgb());
    EXPECT_EQ(overlaySize(), QSize(13, 13));
    EXPECT_EQ(overlayPixel(0, 0), window->picVAR->surface().backColor().rgb());
    EXPECT_EQ(label(), QStringLiteral("Variation:"));
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_EQ(window->curVar(), 0);
    // With nothing selected, Insert adds nothing to the consist.
    click("cmdAdd");
    EXPECT_EQ(state.gConsistCount, 0);
}

TEST_F(Preview, selectingAgainStartsOverFromTheFiles)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp") + vehicleLine("Other", 'N', "other.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(40, 30, QColor(kVehicle)));
    bitmap(QStringLiteral("other.bmp"), solidImage(20, 10, QColor(kOther)));
    const QString north = bitmap(QStringLiteral("loco_N0.bmp"), solidImage(10, 8, QColor(kNorth)));

    clickRow(0);
    click("cmdVarSu");
    ASSERT_TRUE(overlayShown());
    window->chkInherit->setChecked(true);
    // The files change between two clicks on the same row: N0 goes and E5 comes.
    QFile::remove(north);
    bitmap(QStringLiteral("loco_E5.bmp"), solidImage(3, 3, QColor(kSouth)));

    // The second click scans the folder again, so only slot 16 (E5) is found and the view starts
    // over at slot 0.
    clickRow(0);
    EXPECT_FALSE(window->chkInherit->isChecked());
    EXPECT_EQ(flags(), flagsWith({16}));
    EXPECT_EQ(label(), QStringLiteral("Variation: No"));
    EXPECT_FALSE(overlayShown());

    click("cmdVarSu");
    ASSERT_TRUE(overlayShown());
    // A row without variations hides the overlay and disables both buttons, while its own bitmap
    // fills the preview.
    clickRow(1);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(label(), QStringLiteral(" "));
    EXPECT_TRUE(buttonsDisabled());
    EXPECT_EQ(previewSize(), QSize(20, 10));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, flaggedVehicleWithoutBmpInItsPathHasNoVariations)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.png"));
    makeDir(QStringLiteral("lib/trains/E"));
    // Saved as PNG under a name without ".bmp", so there is no stem to build overlay names from.
    solidImage(25, 15, QColor(kVehicle)).save(bitmapPath(QStringLiteral("loco.png")), "PNG");

    FileFaults::reset();
    // Although the row is flagged 'Y', only the bitmap's look-up and load happen and only slot 0
    // is set, yet the picture still shows.
    select(0);
    EXPECT_EQ(FileFaults::count(), 2);
    EXPECT_EQ(label(), QStringLiteral(" "));
    EXPECT_TRUE(buttonsDisabled());
    EXPECT_EQ(flags(), flagsWith({}));
    EXPECT_EQ(previewSize(), QSize(25, 15));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Preview, blankLibraryLineSelectsAVehicleWithoutPicture)
{
    // The extra "\r\n" adds an empty second row to the list.
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp") + "\r\n");
    bitmap(QStringLiteral("loco.bmp"), solidImage(40, 30, QColor(kVehicle)));
    select(0);

    // The blank row still becomes the selected vehicle, gSelVehicle 2, with no variations. Its
    // missing picture gives one load message titled "Brenvik", and the previous preview stays.
    select(1);
    EXPECT_EQ(state.gSelVehicle, 2);
    EXPECT_EQ(label(), QStringLiteral(" "));
    EXPECT_TRUE(buttonsDisabled());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Cannot load "))) << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Brenvik"));
    EXPECT_EQ(previewSize(), QSize(40, 30));
}

TEST_F(Preview, buttonsBeforeAnySelectionCycleBackToNoWithoutFiles)
{
    // No selection yet: the buttons still cycle, but with no slot found they stay at "No" and
    // touch no file.
    FileFaults::reset();
    click("cmdVarSu");
    EXPECT_EQ(label(), QStringLiteral("Variation: No"));
    EXPECT_FALSE(overlayShown());
    click("cmdVarGiu");
    EXPECT_EQ(label(), QStringLiteral("Variation: No"));
    EXPECT_EQ(FileFaults::count(), 0);
    EXPECT_EQ(window->curVar(), 0);
}

TEST_F(Preview, selectionWithoutARecordChangesNothing)
{
    openLibrary(vehicleLine("Loco", 'Y', "loco.bmp"));
    bitmap(QStringLiteral("loco.bmp"), solidImage(40, 30, QColor(kVehicle)));
    window->chkInherit->setChecked(true);

    // Nothing selected.
    window->lstSource->setListIndex(-1);
    // Called directly with index -1; this and the next call, on an index with no record, must both
    // return before anything changes.
    window->lstSource_Click();
    // A list position with no record behind it.
    window->lstSource->setListIndex(0);
    // The list keeps its row but the vehicle table is emptied, so index 0 has no record behind it.
    state.gVehicles.clear();
    window->lstSource_Click();

    // gSelVehicle stays 0, chkInherit stays checked and the label keeps its bare "Variation:", so
    // neither call got past its first check.
    EXPECT_EQ(state.gSelVehicle, 0);
    EXPECT_TRUE(window->chkInherit->isChecked());
    EXPECT_EQ(label(), QStringLiteral("Variation:"));
    EXPECT_TRUE(window->curPath().isEmpty());
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_TRUE(prompts.messages.isEmpty());
}
