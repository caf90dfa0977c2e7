/*
 * Supplies the add-consist window's type and country lists and turns an inherited vehicle record
 * into the ticks, indexes and texts its controls start with. Each list is built once as a
 * function-local static and handed out by reference, so the indexes found here match the combo
 * boxes filled from the same lists. typeIndex and countryIndex match a stored code against each
 * item's leading code columns, and presetsFor combines them with letter lookups for the one-letter
 * fields and a scan of the era field.
 */
#include "add_consist/AddPresets.h"
#include "platform/Runtime.h"
#include <string_view>

namespace addconsist {

const QStringList &typeItems()
{
    static const QStringList items = {
        QStringLiteral("D  - Steam Locomotive"),
        QStringLiteral("DT - Steam Railcar"),
        QStringLiteral("E  - Electrical Locomotive"),
        QStringLiteral("EA - Accumulator Car"),
        QStringLiteral("ES - Tramway"),
        QStringLiteral("ET - Electrical Multiple Unit"),
        QStringLiteral("FC - Freight Car"),
        QStringLiteral("PC - Passenger Car"),
        QStringLiteral("V  - Diesel Locomotive"),
        QStringLiteral("VB - Bus"),
        QStringLiteral("VT - Diesel Multiple Unit"),
        QStringLiteral("VZ - Amphibious Vehicle"),
        QStringLiteral("X  - Special Vehicle and Other"),
    };
    return items;
}

const QStringList &countryItems()
{
    static const QStringList items = {
        QStringLiteral("A   - Austria"),
        QStringLiteral("B   - Belgium"),
        QStringLiteral("CH  - Switzerland"),
        QStringLiteral("DK  - Denmark"),
        QStringLiteral("F   - France"),
        QStringLiteral("FRG - Germany"),
        QStringLiteral("GDR - Germany (ex DDR)"),
        QStringLiteral("H   - Hungary"),
        QStringLiteral("I   - Italy"),
        QStringLiteral("JP  - Japan"),
        QStringLiteral("NL  - Netherlands"),
        QStringLiteral("P   - Portugal"),
        QStringLiteral("PL  - Poland"),
        QStringLiteral("SP  - Spain"),
        QStringLiteral("USA - United States Of America"),
    };
    return items;
}

namespace {

int codeIndex(const QStringList &items, int width, QStringView code)
{
    // Both sides are trimmed, so a stored type "D " becomes "D" and matches "D  - Steam
    // Locomotive" at index 0; the scan returns the first match, so it can never land on "DT -
    // Steam Railcar".
    const QString wanted = platform::trimBlanks(code);
    for (int i = 0; i < items.size(); ++i) {
        if (platform::trimBlanks(QStringView(items[i]).left(width)) == wanted)
            return i;
    }
    return -1;
}

// Position of `c` among `letters`, or -1.
int letterIndex(char16_t c, std::u16string_view letters)
{
    // The letter's position in the string is the box index, so the order of the letters passed in
    // must follow the order of the boxes in the group.
    const auto at = letters.find(c);
    return at == std::u16string_view::npos ? -1 : int(at);
}

// The era boxes (1 to 6) that an Epoche ticks, in the order they are ticked. Characters 1
// and 3 of the stored field are read while within the trimmed length; one that is not a
// digit 1 to 6 names no box and is left out.
QList<int> eraBoxes(const FixedText<3> &epoche)
{
    // Worked example: "2-4" has trimmed length 3, so i takes 1 and 3, reading '2' and '4' for
    // boxes 2 and 4; "3  " trims to length 1, so only '3' is read. The separator in position 2 is
    // never looked at.
    const qsizetype length = platform::trimBlanks(epoche.view()).size();
    QList<int> boxes;
    for (qsizetype i = 1; i <= length; i += 2) {
        const char16_t c = epoche.c[size_t(i - 1)];
        if (c >= u'1' && c <= u'6')
            boxes.append(c - u'0');
    }
    return boxes;
}

} // namespace

int typeIndex(QStringView code) { return codeIndex(typeItems(), kTypeCodeWidth, code); }
int countryIndex(QStringView code) { return codeIndex(countryItems(), kCountryCodeWidth, code); }

Presets presetsFor(const VehicleRecord &r)
{
    Presets p;
    p.label = platform::trimBlanks(r.Label.view());
    p.eras = eraBoxes(r.Epoche);
    p.country = countryIndex(r.Uland.view());
    p.type = typeIndex(r.GT.view());
    // A letter outside "JN3" gives -1 and leaves the overhead-line group unticked.
    p.overheadLine = letterIndex(r.OL.first(), u"JN3");
    p.pixels = QString::number(r.OLH);
    // Only an exact 'Y' ticks box 0; blank or any other letter ticks box 1, which is why the
    // field's default is 1 and not -1.
    p.pantograph = r.SAR.first() == u'Y' ? 0 : 1;
    p.direction = letterIndex(r.Richtung.first(), u"LRB");
    p.switching = letterIndex(r.Rangier.first(), u"YN");
    p.pushPull = letterIndex(r.WZ.first(), u"YN");
    p.doubleTraction = letterIndex(r.DT.first(), u"YN");
    p.cycle = QString::number(r.Phasenlaenge);
    return p;
}

} // namespace addconsist
