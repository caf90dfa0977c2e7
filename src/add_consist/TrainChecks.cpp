// The add-consist window's checks: the form's attributes, checked in order, become the library
// line and the entry.
#include "add_consist/TrainChecks.h"
#include "add_consist/TrainRules.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/Runtime.h"
#include "shared/EntryLine.h"
#include "shared/LibraryColumns.h"

namespace trainrules {

namespace {

using platform::kTitle;

// The widths come from the shared column table, so the library line written here lines up with the
// columns that reading a record uses.
constexpr int kLabelWidth = librarycolumns::kLabel.width;
constexpr int kEraWidth = librarycolumns::kEra.width;
constexpr int kCountryWidth = librarycolumns::kCountry.width;
constexpr int kTypeWidth = librarycolumns::kType.width;
// Bounds for the overhead-line height box (40 to 90) and the cycle box (0 to 9); the
// static_asserts below tie them to their column widths.
constexpr int kLowestLine = 40;
constexpr int kHighestLine = 90;
constexpr int kLongestCycle = 9;
// After the type the line is written a letter or a number at a time: each must fill its column.
static_assert(librarycolumns::kLineHeight.width == 2 && kLowestLine >= 10 && kHighestLine <= 99 &&
              librarycolumns::kCycle.width == 1 && kLongestCycle <= 9);
static_assert(librarycolumns::kOverheadLine.width == 1 && librarycolumns::kPantograph.width == 1 &&
              librarycolumns::kDirection.width == 1 && librarycolumns::kShunting.width == 1 &&
              librarycolumns::kPushPull.width == 1 && librarycolumns::kDoubleTraction.width == 1 &&
              librarycolumns::kVariations.width == 1);

// The text cut or padded with blanks to exactly `width` characters, so later columns never shift.
QString column(const QString &text, int width)
{
    // Worked example: "ABCDE" at width 3 becomes "ABC" and "A" becomes "A  ", so every column
    // holds exactly `width` characters.
    return text.left(width).leftJustified(width, u' ');
}

QString missing(const QString &path)
{
    return platform::nativePath(path) + QStringLiteral(" doesn't exist!");
}

// The index of the one ticked box, -1 when none is, -2 when several are.
int onlyTicked(const std::array<bool, 3> &boxes)
{
    // Once a second ticked box sets found to -2, it stays -2. For example {true, false, true}
    // gives 0 after the first box and -2 after the third.
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        if (boxes[size_t(i)])
            found = found == -1 ? i : -2;
    }
    return found;
}

// A three-way group (see onlyTicked) must hold exactly one ticked box; `code` names it.
std::optional<Refusal> threeWayRefusal(int ticked, const QString &code, Refusal::Focus focus)
{
    if (ticked == -1)
        return Refusal{QStringLiteral("Select almost one value for %1!").arg(code), QString(), focus};
    if (ticked == -2)
        return Refusal{QStringLiteral("Select one value for %1!").arg(code), kTitle, focus};
    return std::nullopt;
}

} // namespace

Refusal cycleRefusal()
{
    return {QStringLiteral("The maximum value of cycle frequency is 9 [0-9] PHASENLAENGE!"), kTitle,
            Refusal::Focus::txtCycle};
}

std::optional<int> numberBoxValue(const QString &text)
{
    const QString digits = platform::trimBlanks(text);
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The range is checked after every digit, so a long string of digits is refused at the
        // first digit that takes the value out of range. "  42 " gives 42, an empty box gives 0,
        // and "-5" or "4.0" give nothing.
        value = value * 10 + (c.unicode() - u'0');
        if (!platform::fitsInt16(value))
            return std::nullopt;
    }
    return value;
}

std::optional<Refusal> unwritableRefusal(const TrainForm &form, const QString &consistFile)
{
    using Focus = Refusal::Focus;
    // The texts are checked in this order and the first that cannot stand in an entry wins. The
    // refusal's focus is replaced with that control's, and the bitmap path has no control, so it
    // gets none.
    const struct {
        const char *field;
        const QString &text;
        Focus focus;
    } parts[] = {{"LABEL", form.label, Focus::txtLabel},
                 {"ULAND", form.uland, Focus::cboUland},
                 {"GT", form.gt, Focus::cboGT},
                 {"FILE", consistFile, Focus::none}};
    for (const auto &part : parts) {
        if (auto why = entryline::unwritableText(QLatin1String(part.field), part.text)) {
            why->focus = part.focus;
            return why;
        }
    }
    return std::nullopt;
}

TrainLine checkTrain(const TrainForm &form, const QString &consistFile,
                     const std::function<bool(const QString &)> &fileExists)
{
    using Focus = Refusal::Focus;
    TrainLine out;
    // A refusal returns `out` with its library line and entry still empty, so callers must test
    // refusal before using either.
    const auto refuse = [&out](Refusal refusal) {
        out.refusal = std::move(refusal);
        return out;
    };
    QString line;

    // Label: a long label keeps what was typed, leading blanks included, up to the column's end.
    const QString label = platform::trimBlanks(form.label);
    // Worked example: "  Rheingold  " trims to fit and is stored as "Rheingold" padded; a trimmed
    // label longer than the column keeps the text as typed and is cut at the column's end.
    line += column(label.size() <= kLabelWidth ? label : form.label, kLabelWidth);

    int eras = 0;
    QString era;
    // Ticked eras are joined in ascending order with '-': boxes 2 and 4 give "2-4" and a lone box
    // 3 gives "3". Three or more are refused below.
    for (int i = 1; i <= 6; ++i) {
        if (!form.epo[size_t(i)])
            continue;
        if (++eras > 1)
            era += u'-';
        era += QChar(u'0' + i);
    }
    if (eras == 0)
        return refuse({QStringLiteral("Select almost one value for EPOCHE!"), kTitle, Focus::chkEPO1});
    if (eras >= 3)
        return refuse({QStringLiteral("Select one or two values for EPOCHE!"), kTitle, Focus::chkEPO1});
    line += column(era, kEraWidth);

    if (platform::isBlank(form.uland))
        return refuse({QStringLiteral("Select the country ULAND!"), kTitle, Focus::cboUland});
    line += column(form.uland, kCountryWidth);

    if (platform::isBlank(form.gt))
        return refuse({QStringLiteral("Select the type GT!"), kTitle, Focus::cboGT});
    line += column(form.gt, kTypeWidth);

    const int ol = onlyTicked(form.ol);
    if (auto refusal = threeWayRefusal(ol, QStringLiteral("OL"), Focus::chkOL1))
        return refuse(*refusal);
    // This line is reached only with ol between 0 and 2, so it picks one of the three letters. The
    // library line writes 'Y' for box 0, while the entry below writes 'J'.
    line += u"YN3"[ol];

    const std::optional<int> height = numberBoxValue(form.pixels);
    // Nothing, from letters or an overflow, is refused here just as a number outside 40 to 90 is.
    // An accepted height always has two digits, so QString::number fills the two-character column.
    if (!height || *height > kHighestLine || *height < kLowestLine)
        return refuse(
            {QStringLiteral("Select the height OLH or set to correct value [40-90]!"), kTitle, Focus::txtPixels});
    line += QString::number(*height);

    if (form.sar0) {
        // A raised-pantograph train needs its pantograph picture. When no path can be derived, the
        // message names the consist file itself.
        const std::optional<QString> pantographs = pantographPath(consistFile);
        if (!pantographs || !fileExists(*pantographs))
            return refuse({missing(pantographs.value_or(consistFile)), kTitle, Focus::chkSAR0});
    }
    line += form.sar0 ? u'Y' : u'N';

    const int lr = onlyTicked(form.lr);
    if (auto refusal = threeWayRefusal(lr, QStringLiteral("RICHTUNG"), Focus::chkLR1))
        return refuse(*refusal);
    line += u"LRB"[lr];

    line += form.sw0 ? u'Y' : u'N';
    line += form.pp0 ? u'Y' : u'N';
    line += form.dt0 ? u'Y' : u'N';

    const std::optional<int> cycle = numberBoxValue(form.cycle);
    if (!cycle || *cycle > kLongestCycle)
        return refuse(cycleRefusal());
    // An animated train's bitmap name must contain "_0.bmp". Frames 1 to 3 are looked for under
    // the part of the path before that match, and the first missing frame is named in the refusal.
    if (*cycle > 0) {
        const qsizetype frame0 = findInFileName(consistFile, u"_0.bmp");
        if (frame0 < 0)
            return refuse({QStringLiteral("The engine hasn't animation!"), kTitle, Focus::txtCycle});
        for (int k = 1; k <= 3; ++k) {
            const QString frame = framePath(consistFile.left(frame0), k);
            if (!fileExists(frame))
                return refuse({missing(frame), kTitle, Focus::txtCycle});
        }
    }
    // The cycle is between 0 and 9 here, so a single digit character fills its column.
    line += QChar(u'0' + *cycle);
    line += u'N'; // a train has no variation overlays
    line += consistFileName(consistFile);

    entryline::EntryValues v;
    // The entry takes trimmed texts where the library line takes padded columns. cycleText keeps
    // the box as typed, so "05" stays "05" while cycle is 5.
    v.file = platform::trimBlanks(consistFile);
    v.label = label;
    v.gt = platform::trimBlanks(form.gt.left(kTypeWidth));
    v.epoche = era;
    v.uland = platform::trimBlanks(form.uland.left(kCountryWidth));
    v.ol = QChar(u"JN3"[ol]);
    v.height = *height;
    v.sar = form.sar0;
    v.richtung = QChar(u"LRB"[lr]);
    v.rangier = form.sw0;
    v.wz = form.pp0;
    v.dt = form.dt0;
    v.cycle = *cycle;
    v.cycleText = platform::trimBlanks(form.cycle);

    out.libraryLine = line;
    out.entry = entryline::buildEntry(v);
    return out;
}

} // namespace trainrules
