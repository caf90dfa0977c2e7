/*
 * Checks how a vehicle record becomes one USER_BMP.INI entry. entryValuesFor turns a record into
 * EntryValues, and buildEntry writes them as "{LocoStart}", then KEY=value; parts in a fixed
 * order, then "{LocoEnd}". The fixed head is FILE, LABEL, GT, EPOCHE and ULAND. The optional OL,
 * OLH, SAR, RICHTUNG, RANGIER, WZ, DT and PHASENLAENGE follow, then ZG=63, FLAGS=32 for
 * three-rail, and SELECTED=1. unwritableText and unwritableEntry report, as a Refusal, a value
 * that could break that line. Every comparison is against the whole exact string.
 */
#include "TestSupport.h"
#include "shared/EntryLine.h"
#include "shared/mc_Brenvik.h"
#include <functional>

using entryline::buildEntry;
using entryline::entryValuesFor;
using entryline::EntryValues;

namespace {

// A vehicle with no optional part at all: no overhead-line letter, direction both, nothing ticked.
VehicleRecord plainVehicle()
{
    // Its overhead-line height is 50: the worked example sets OL to J without touching OLH and
    // gets OLH=8, the same as the explicit height-50 row.
    return vehicleRecord("E 44", "3", "FRG", "E", " ", 50, QStringLiteral("/rail/mylib/E/e44.bmp"));
}

// The head every plain-vehicle row starts with. The path comes out unchanged and the text fields
// come out without blanks.
const QString kHead = QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=E 44;GT=E;EPOCHE=3;ULAND=FRG;");
const QString kEnd = QStringLiteral("ZG=63;SELECTED=1;{LocoEnd}");
// The ending used when OL is "3": FLAGS=32 goes between ZG and SELECTED.
const QString kEnd3 = QStringLiteral("ZG=63;FLAGS=32;SELECTED=1;{LocoEnd}");

// One table row: a name shown on failure, a change applied to a fresh plain vehicle, and the
// expected middle and ending.
struct VehicleRow {
    const char *name;
    std::function<void(VehicleRecord &)> change;
    QString middle; // the optional parts between ULAND and the ending
    QString ending;
};

} // namespace

TEST(EntryLine, workedExampleComesOutByteForByte)
{
    // The plain vehicle plus the worked example's overhead line, pantograph and direction.
    VehicleRecord r = plainVehicle();
    r.OL.set("J");
    r.SAR.set("Y");
    r.Richtung.set("R");
    r.Path = QStringLiteral("C:\\Rail\\mylib\\E\\e44.bmp");

    EXPECT_EQ(buildEntry(entryValuesFor(r)),
              QStringLiteral("{LocoStart}FILE=C:\\Rail\\mylib\\E\\e44.bmp;LABEL=E 44;GT=E;EPOCHE=3;ULAND=FRG;"
                             "OL=J;OLH=8;SAR=J;RICHTUNG=R;ZG=63;SELECTED=1;{LocoEnd}"));
}

TEST(EntryLine, vehicleFieldsGiveTheirPartsExactlyAndCaseSensitively)
{
    // OLH is written as 58 minus the height and left out when that is zero. So 50 gives 8, 58
    // gives nothing, 60 gives -2, 0 gives 58 and 40 gives 18. Only upper-case letters count: OL
    // must be "J", "N" or "3", and "Y" turns SAR, RANGIER, WZ and DT into =J. OL "3" writes OL=N,
    // adds no OLH even at height 50, and switches to kEnd3. A cycle is written only when above 0.
    const QList<VehicleRow> rows = {
        {"nothing optional", [](VehicleRecord &) {}, QString(), kEnd},
        {"OL J height 50", [](VehicleRecord &r) { r.OL.set("J"); r.OLH = 50; }, QStringLiteral("OL=J;OLH=8;"), kEnd},
        {"OL J height 58", [](VehicleRecord &r) { r.OL.set("J"); r.OLH = 58; }, QStringLiteral("OL=J;"), kEnd},
        {"OL J height 60", [](VehicleRecord &r) { r.OL.set("J"); r.OLH = 60; }, QStringLiteral("OL=J;OLH=-2;"), kEnd},
        {"OL J height 0", [](VehicleRecord &r) { r.OL.set("J"); r.OLH = 0; }, QStringLiteral("OL=J;OLH=58;"), kEnd},
        {"OL J height 90", [](VehicleRecord &r) { r.OL.set("J"); r.OLH = 90; }, QStringLiteral("OL=J;OLH=-32;"), kEnd},
        {"OL N", [](VehicleRecord &r) { r.OL.set("N"); r.OLH = 58; }, QStringLiteral("OL=N;"), kEnd},
        {"OL 3", [](VehicleRecord &r) { r.OL.set("3"); }, QStringLiteral("OL=N;"), kEnd3},
        {"OL blank", [](VehicleRecord &r) { r.OL.set(" "); }, QString(), kEnd},
        {"OL lower-case j", [](VehicleRecord &r) { r.OL.set("j"); }, QString(), kEnd},
        {"OL Y is not the record's yes", [](VehicleRecord &r) { r.OL.set("Y"); }, QString(), kEnd},
        {"SAR Y", [](VehicleRecord &r) { r.SAR.set("Y"); }, QStringLiteral("SAR=J;"), kEnd},
        {"SAR lower-case y", [](VehicleRecord &r) { r.SAR.set("y"); }, QString(), kEnd},
        {"Richtung L", [](VehicleRecord &r) { r.Richtung.set("L"); }, QStringLiteral("RICHTUNG=L;"), kEnd},
        {"Richtung R", [](VehicleRecord &r) { r.Richtung.set("R"); }, QStringLiteral("RICHTUNG=R;"), kEnd},
        {"Richtung lower-case l", [](VehicleRecord &r) { r.Richtung.set("l"); }, QString(), kEnd},
        {"Richtung blank", [](VehicleRecord &r) { r.Richtung.set(" "); }, QString(), kEnd},
        {"Rangier Y", [](VehicleRecord &r) { r.Rangier.set("Y"); }, QStringLiteral("RANGIER=J;"), kEnd},
        {"Rangier y", [](VehicleRecord &r) { r.Rangier.set("y"); }, QString(), kEnd},
        {"WZ Y", [](VehicleRecord &r) { r.WZ.set("Y"); }, QStringLiteral("WZ=J;"), kEnd},
        {"WZ y", [](VehicleRecord &r) { r.WZ.set("y"); }, QString(), kEnd},
        {"DT Y", [](VehicleRecord &r) { r.DT.set("Y"); }, QStringLiteral("DT=J;"), kEnd},
        {"DT y", [](VehicleRecord &r) { r.DT.set("y"); }, QString(), kEnd},
        {"cycle 7", [](VehicleRecord &r) { r.Phasenlaenge = 7; }, QStringLiteral("PHASENLAENGE=7;"), kEnd},
        {"cycle 12", [](VehicleRecord &r) { r.Phasenlaenge = 12; }, QStringLiteral("PHASENLAENGE=12;"), kEnd},
        {"negative cycle", [](VehicleRecord &r) { r.Phasenlaenge = -3; }, QString(), kEnd},
        {"variations play no part", [](VehicleRecord &r) { r.Variations.set("Y"); }, QString(), kEnd},
        {"every part, in order",
         [](VehicleRecord &r) {
             r.OL.set("J");
             r.OLH = 40;
             r.SAR.set("Y");
             r.Richtung.set("L");
             r.Rangier.set("Y");
             r.WZ.set("Y");
             r.DT.set("Y");
             r.Phasenlaenge = 5;
         },
         QStringLiteral("OL=J;OLH=18;SAR=J;RICHTUNG=L;RANGIER=J;WZ=J;DT=J;PHASENLAENGE=5;"), kEnd},
        {"three-rail with every part",
         [](VehicleRecord &r) {
             r.OL.set("3");
             r.SAR.set("Y");
             r.Richtung.set("R");
             r.DT.set("Y");
             r.Phasenlaenge = 2;
         },
         QStringLiteral("OL=N;SAR=J;RICHTUNG=R;DT=J;PHASENLAENGE=2;"), kEnd3},
    };
    for (const VehicleRow &row : rows) {
        // Each row starts from a fresh plain vehicle, so one row's change cannot leak into the
        // next.
        VehicleRecord r = plainVehicle();
        row.change(r);
        EXPECT_EQ(buildEntry(entryValuesFor(r)), kHead + row.middle + row.ending) << row.name;
    }
}

TEST(EntryLine, textFieldsLoseTheirBlanks)
{
    struct Row {
        const char *name;
        std::function<void(VehicleRecord &)> change;
        QString head;
    };
    // LABEL and EPOCHE lose leading and trailing blanks, and a blank label gives an empty LABEL=.
    // A 40-character label is kept whole, accented letters pass through, and FILE keeps its blanks
    // exactly.
    const QList<Row> rows = {
        {"label all blanks", [](VehicleRecord &r) { r.Label.set(""); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=;GT=E;EPOCHE=3;ULAND=FRG;")},
        {"label with leading blanks", [](VehicleRecord &r) { r.Label.set("  BR 01 Nord"); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=BR 01 Nord;GT=E;EPOCHE=3;ULAND=FRG;")},
        {"label of 40 characters", [](VehicleRecord &r) { r.Label.set(QByteArray(40, 'x')); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=") + QString(40, u'x') +
             QStringLiteral(";GT=E;EPOCHE=3;ULAND=FRG;")},
        {"one-digit era with its two blanks", [](VehicleRecord &r) { r.Epoche.set("4  "); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=E 44;GT=E;EPOCHE=4;ULAND=FRG;")},
        {"two eras", [](VehicleRecord &r) { r.Epoche.set("3-4"); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=E 44;GT=E;EPOCHE=3-4;ULAND=FRG;")},
        {"two-letter type, one-letter country", [](VehicleRecord &r) { r.GT.set("ET"); r.Uland.set("A"); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=E 44;GT=ET;EPOCHE=3;ULAND=A;")},
        {"accented label", [](VehicleRecord &r) { r.Label.set(QStringLiteral("Z\u00fcrich")); },
         QStringLiteral("{LocoStart}FILE=/rail/mylib/E/e44.bmp;LABEL=Z\u00fcrich;GT=E;EPOCHE=3;ULAND=FRG;")},
        {"path kept exactly, blanks too", [](VehicleRecord &r) { r.Path = QStringLiteral(" /a b/E/x.bmp"); },
         QStringLiteral("{LocoStart}FILE= /a b/E/x.bmp;LABEL=E 44;GT=E;EPOCHE=3;ULAND=FRG;")},
    };
    for (const Row &row : rows) {
        VehicleRecord r = plainVehicle();
        row.change(r);
        EXPECT_EQ(buildEntry(entryValuesFor(r)), row.head + kEnd) << row.name;
    }
}

TEST(EntryLine, trainValuesWriteTheCycleAsTyped)
{
    // When EntryValues are filled in directly, cycleText is written as typed ("07"), but only
    // while cycle is above 0. ol "3" still gives OL=N with FLAGS=32, height 58 adds no OLH, and
    // direction "B" writes no RICHTUNG.
    EntryValues v;
    v.file = QStringLiteral("/lib/consists/00003_0.bmp");
    v.label = QStringLiteral("My train");
    v.gt = QStringLiteral("ET");
    v.epoche = QStringLiteral("3-5");
    v.uland = QStringLiteral("CH");
    v.ol = u'3';
    v.height = 58;
    v.richtung = u'B';
    v.cycle = 7;
    v.cycleText = QStringLiteral("07");
    EXPECT_EQ(buildEntry(v), QStringLiteral("{LocoStart}FILE=/lib/consists/00003_0.bmp;LABEL=My train;GT=ET;"
                                            "EPOCHE=3-5;ULAND=CH;OL=N;PHASENLAENGE=07;"
                                            "ZG=63;FLAGS=32;SELECTED=1;{LocoEnd}"));
    v.cycle = 0;
    EXPECT_FALSE(buildEntry(v).contains(QStringLiteral("PHASENLAENGE"))) << "the text counts only above 0";
}

TEST(EntryLine, aValueThatCannotStandInAnEntryIsNamedWithItsFault)
{
    // Characters Windows-1252 has pass, while others such as Omega or an emoji are quoted in the
    // refusal. A line break is reported even when an Omega follows. "{LocoStart}" is matched
    // regardless of case but named in its canonical form. Control characters, including NUL and
    // 0x7F, are named in two-digit upper-case hex.
    const struct {
        QString text;
        QString why; // empty: the value can be written
    } rows[] = {
        {QStringLiteral("Z\u00fcrich \u00e9\u00df \u20ac \u2013 \u0160"), QString()},
        {QStringLiteral("Zug \u03a9"), QStringLiteral("USER_BMP.INI cannot hold the character \"\u03a9\" of LABEL \"Zug \u03a9\"!")},
        {QStringLiteral("Zug \U0001F682"),
         QStringLiteral("USER_BMP.INI cannot hold the character \"\U0001F682\" of LABEL \"Zug \U0001F682\"!")},
        {QStringLiteral("one\ntwo"), QStringLiteral("LABEL must be one line: it holds a line break!")},
        {QStringLiteral("one\rtwo \u03a9"), QStringLiteral("LABEL must be one line: it holds a line break!")},
        {QStringLiteral("BR 01;SAR=J"), QStringLiteral("LABEL must not hold \";\": USER_BMP.INI would split the entry there!")},
        {QStringLiteral("x{LocoEnd}y"),
         QStringLiteral("LABEL must not hold \"{LocoEnd}\": USER_BMP.INI would split the entry there!")},
        {QStringLiteral("x{locostart}"),
         QStringLiteral("LABEL must not hold \"{LocoStart}\": USER_BMP.INI would split the entry there!")},
        {QString::fromLatin1("a\0b", 3), QStringLiteral("LABEL must not hold control characters: it holds the character 0x00!")},
        {QStringLiteral("a\tb;"), QStringLiteral("LABEL must not hold control characters: it holds the character 0x09!")},
        {QStringLiteral("a\x7f"), QStringLiteral("LABEL must not hold control characters: it holds the character 0x7F!")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(entryline::unwritableText(QStringLiteral("LABEL"), row.text).value_or(Refusal{}).text, row.why)
            << qPrintable(row.text);

    // A vehicle's entry names its first value that cannot be written, the path first.
    VehicleRecord v = plainVehicle();
    // Both the label and the path are at fault here, and the path's ";" is the one reported.
    v.Label.set("a\rb");
    v.Path = QStringLiteral("/rail/a;b/E/e44.bmp");
    EXPECT_EQ(entryline::unwritableEntry(entryValuesFor(v)),
              Refusal{QStringLiteral("FILE must not hold \";\": USER_BMP.INI would split the entry there!")});
    v.Path = QStringLiteral("/rail/mylib/E/e44.bmp");
    // With the path repaired, the label's carriage return is the first fault left.
    EXPECT_EQ(entryline::unwritableEntry(entryValuesFor(v)),
              Refusal{QStringLiteral("LABEL must be one line: it holds a line break!")});
}
