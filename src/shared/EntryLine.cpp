/*
 * Turns a vehicle record into the one-line USER_BMP.INI entry the screen saver reads, and decides
 * whether its text fields can be written there. entryValuesFor copies the record into EntryValues.
 * unwritableEntry then refuses text that would break the entry, and buildEntry writes it.
 * buildEntry checks nothing itself, so a ";" in a field would split the entry unless
 * unwritableEntry ran first.
 */
#include "shared/EntryLine.h"
#include "platform/CodePage.h"
#include "platform/Runtime.h"
#include "shared/mc_Brenvik.h"

namespace entryline {

namespace {

// The screen saver puts the overhead line this many pixels above the rails unless told otherwise.
constexpr int kDefaultLineHeight = 58;

// The field's text with spaces trimmed from both ends.
QString trimmedText(const auto &field)
{
    return platform::trimBlanks(field.view());
}

QChar letter(const FixedText<1> &field)
{
    return QChar(field.first());
}

// Only an upper-case 'Y' counts as yes.
bool yes(const FixedText<1> &field)
{
    return field.first() == u'Y';
}

} // namespace

QString buildEntry(const EntryValues &v)
{
    // Fields are written in a fixed order, each ended by ";".
    QString e = QStringLiteral("{LocoStart}FILE=") + v.file + u';';
    e += QStringLiteral("LABEL=") + v.label + u';';
    e += QStringLiteral("GT=") + v.gt + u';';
    e += QStringLiteral("EPOCHE=") + v.epoche + u';';
    e += QStringLiteral("ULAND=") + v.uland + u';';

    if (v.ol == u'J') {
        e += QStringLiteral("OL=J;");
        // OLH is written only for a line, as the offset from 58. For example, a height of 50
        // writes "OLH=8;" and 70 writes "OLH=-12;".
        if (v.height != kDefaultLineHeight)
            e += QStringLiteral("OLH=") + QString::number(kDefaultLineHeight - v.height) + u';';
    } else if (v.ol == u'N' || v.ol == u'3') {
        // The screen saver knows no three-rail line: it is "no line" plus FLAGS at the end.
        e += QStringLiteral("OL=N;");
    }
    if (v.sar)
        e += QStringLiteral("SAR=J;");
    if (v.richtung == u'L' || v.richtung == u'R')
        e += QStringLiteral("RICHTUNG=") + v.richtung + u';';
    if (v.rangier)
        e += QStringLiteral("RANGIER=J;");
    if (v.wz)
        e += QStringLiteral("WZ=J;");
    if (v.dt)
        e += QStringLiteral("DT=J;");
    // A non-empty cycleText is written as it stands in place of the number; a cycle of 0 or less
    // writes no PHASENLAENGE.
    if (v.cycle > 0)
        e += QStringLiteral("PHASENLAENGE=") + (v.cycleText.isEmpty() ? QString::number(v.cycle) : v.cycleText) + u';';

    e += v.ol == u'3' ? QStringLiteral("ZG=63;FLAGS=32;SELECTED=1;{LocoEnd}")
                      : QStringLiteral("ZG=63;SELECTED=1;{LocoEnd}");
    return e;
}

std::optional<Refusal> unwritableText(const QString &field, const QString &text)
{
    // Line breaks are checked before the control characters, so a CR is reported as a line break
    // and not as 0x0D.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return Refusal{QStringLiteral("%1 must be one line: it holds a line break!").arg(field)};
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127) {
            // Two upper-case hex digits. For example, a tab is reported as "0x09".
            const QString code = QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
            return Refusal{QStringLiteral("%1 must not hold control characters: it holds the character 0x%2!")
                               .arg(field, code)};
        }
    }
    // The screen saver reads a value up to its next ";", an entry up to its next marker.
    for (const QLatin1StringView part : {QLatin1StringView(";"), QLatin1StringView("{LocoStart}"),
                                         QLatin1StringView("{LocoEnd}")}) {
        if (text.contains(part, Qt::CaseInsensitive))
            return Refusal{QStringLiteral("%1 must not hold \"%2\": USER_BMP.INI would split the entry there!")
                               .arg(field, part)};
    }
    // When a high surrogate is followed by another unit, the two units are quoted together, so the
    // character shown is whole.
    if (const qsizetype at = platform::firstWithoutByte(text); at >= 0) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        return Refusal{QStringLiteral("USER_BMP.INI cannot hold the character \"%1\" of %2 \"%3\"!")
                           .arg(text.mid(at, length), field, text)};
    }
    return std::nullopt;
}

std::optional<Refusal> unwritableEntry(const EntryValues &v)
{
    // Only these five text fields are checked; the flags and numbers are not. The first refusal
    // found, in this order, is the one returned.
    const std::pair<const char *, const QString &> parts[] = {
        {"FILE", v.file}, {"LABEL", v.label}, {"GT", v.gt}, {"EPOCHE", v.epoche}, {"ULAND", v.uland}};
    for (const auto &[field, text] : parts) {
        if (auto why = unwritableText(QLatin1String(field), text))
            return why;
    }
    return std::nullopt;
}

EntryValues entryValuesFor(const VehicleRecord &r)
{
    EntryValues v;
    // The path is kept as it is, while the other text fields are trimmed.
    v.file = r.Path;
    v.label = trimmedText(r.Label);
    v.gt = trimmedText(r.GT);
    v.epoche = trimmedText(r.Epoche);
    v.uland = trimmedText(r.Uland);
    v.ol = letter(r.OL);
    v.height = r.OLH;
    v.sar = yes(r.SAR);
    v.richtung = letter(r.Richtung);
    v.rangier = yes(r.Rangier);
    v.wz = yes(r.WZ);
    v.dt = yes(r.DT);
    // cycleText is not set here, so buildEntry writes the number itself.
    v.cycle = r.Phasenlaenge;
    return v;
}

} // namespace entryline
