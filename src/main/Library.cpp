#include "main/Library.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/TextRows.h"
#include "shared/LibraryColumns.h"
#include "shared/LibraryText.h"
#include <algorithm>
#include <cstring>

namespace library {

namespace {

// A character of a line, whichever way the line is held.
char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}
char16_t unit(QChar c)
{
    return c.unicode();
}

// Columns `first` to `last` (counted from 1, inclusive) of a line; whatever of them the line
// holds, so a short line gives a shorter or empty text.
template <typename View>
View columns(View line, qsizetype first, qsizetype last)
{
    const qsizetype from = first - 1;
    if (from >= line.size())
        return {};
    return line.sliced(from, std::min(last, line.size()) - from);
}

// Nearly every number column holds only digits and blanks, or starts with a letter; those are
// read here directly. Nothing for any other text, which the leading-number rule reads.
template <typename View>
std::optional<int> plainNumber(View text)
{
    int value = 0;
    bool digits = false;
    for (const auto element : text) {
        const char16_t c = unit(element);
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c >= u'0' && c <= u'9') {
            value = value * 10 + (c - u'0');
            digits = true;
            continue;
        }
        // A sign, a point, "&H"/"&O", or what follows digits (a fraction, an exponent).
        if (digits || c == u'+' || c == u'-' || c == u'.' || c == u'&')
            return std::nullopt;
        return 0;
    }
    return value;
}

// A one- or two-digit column as a 16-bit value; two columns cannot overflow it.
template <typename View>
int16_t smallNumber(View text)
{
    if (const std::optional<int> n = plainNumber(text))
        return int16_t(*n);
    return platform::toInt16(platform::leadingNumber(text)).value_or(0);
}

// The train-number columns read as a number above 0.
template <typename View>
bool namesTrain(View text)
{
    if (const std::optional<int> n = plainNumber(text))
        return *n > 0;
    return platform::leadingNumber(text) > 0;
}

// The text without the blanks (spaces only) at either end, as a view into it.
QStringView blanksTrimmed(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// What one look over a library's bytes finds, in blocks the compiler takes 16 or 32 bytes at a
// time with byte-wide tallies (QByteArray::count and std::count go one byte at a time).
struct Tally {
    qsizetype lineEnds = 0;  // LFs, CR LFs and lone CRs
    bool loneCr = false;     // a CR stands somewhere other than before an LF
    bool plainAscii = true;  // no byte above 0x7F
};

Tally tallyOf(QByteArrayView data)
{
    constexpr qsizetype kBlock = 240; // fits a byte-wide tally
    const char *p = data.data();
    const qsizetype n = data.size();
    qsizetype lfs = 0;
    qsizetype crs = 0;
    qsizetype crLfs = 0;
    unsigned char any = 0;
    // A CR LF is told by the byte after the CR, so the last byte is looked at on its own.
    const qsizetype paired = n > 0 ? n - 1 : 0;
    for (qsizetype at = 0; at < paired; at += kBlock) {
        const qsizetype end = std::min(paired, at + kBlock);
        unsigned char lf = 0;
        unsigned char cr = 0;
        unsigned char crLf = 0;
        for (qsizetype i = at; i < end; ++i) {
            lf += p[i] == '\n';
            cr += p[i] == '\r';
            crLf += (p[i] == '\r') & (p[i + 1] == '\n');
            any |= static_cast<unsigned char>(p[i]);
        }
        lfs += lf;
        crs += cr;
        crLfs += crLf;
    }
    if (n > 0) {
        lfs += p[n - 1] == '\n';
        crs += p[n - 1] == '\r';
        any |= static_cast<unsigned char>(p[n - 1]);
    }
    return {lfs + crs - crLfs, crs != crLfs, (any & 0x80) == 0};
}

// The characters of `text` written to `out`: a Windows-1252 library's bytes through its code
// page, a UTF-8 library's characters as they are. Returns where the next character goes.
QChar *put(QChar *out, QByteArrayView text)
{
    return platform::widenWindows1252(text, out);
}
QChar *put(QChar *out, QStringView text)
{
    return std::copy(text.begin(), text.end(), out);
}

constexpr qsizetype kFixedColumns = librarycolumns::kFileFirst - 1;
// A line's fixed columns as characters, blanks where the line is shorter.
using FixedColumns = std::array<QChar, kFixedColumns>;

// Copies of a length known here, which the compiler writes out in place of a call.
template <qsizetype N>
QChar *copyFixed(const QChar *from, QChar *to)
{
    std::memcpy(to, from, N * sizeof(QChar));
    return to + N;
}

template <int N>
void fill(FixedText<N> &field, const FixedColumns &fixed, librarycolumns::Column column)
{
    copyFixed<N>(fixed.data() + column.first - 1, reinterpret_cast<QChar *>(field.c.data()));
}

QStringView columnOf(const FixedColumns &fixed, librarycolumns::Column column)
{
    return QStringView(fixed.data() + column.first - 1, column.width);
}

// A record from a line's fixed columns and what the line holds of the bitmap's file name, into
// `v`, every field of which it writes.
template <typename View>
void fillRecord(VehicleRecord &v, const FixedColumns &fixed, View fileName, const QString &libFolder)
{
    using namespace librarycolumns;
    fill(v.Label, fixed, kLabel);
    fill(v.Epoche, fixed, kEra);
    fill(v.Uland, fixed, kCountry);
    fill(v.GT, fixed, kType);
    fill(v.OL, fixed, kOverheadLine);
    if (v.OL.first() == u'Y')
        v.OL.c[0] = u'J';
    v.OLH = smallNumber(columnOf(fixed, kLineHeight));
    fill(v.SAR, fixed, kPantograph);
    fill(v.Richtung, fixed, kDirection);
    fill(v.Rangier, fixed, kShunting);
    fill(v.WZ, fixed, kPushPull);
    fill(v.DT, fixed, kDoubleTraction);
    v.Phasenlaenge = smallNumber(columnOf(fixed, kCycle));
    fill(v.Variations, fixed, kVariations);

    // Trains made by the program are named by a number and lie in the trains' folder.
    const bool isTrain = namesTrain(columns(fileName, 1, kTrainNumber.width));
    static const QString trains = QString::fromLatin1(kTrainsFolder);
    const QStringView subFolder = isTrain ? QStringView(trains) : blanksTrimmed(v.GT.view());
    // Written straight into the path's one allocation, which a record read again keeps when it is
    // large enough: a library can have a hundred thousand lines.
    v.Path.resize(libFolder.size() + subFolder.size() + 1 + fileName.size());
    QChar *out = put(v.Path.data(), QStringView(libFolder));
    out = put(out, subFolder);
    *out++ = platform::sep();
    put(out, fileName);
}

// The fixed columns of a line, in characters, with blanks where the line ends early; the rest of
// the line (the bitmap's file name) comes back as the line holds it.
template <typename View>
View splitFixed(View line, FixedColumns &fixed)
{
    if (line.size() >= kFixedColumns) { // nearly every line: a loop of known length
        put(fixed.data(), line.first(kFixedColumns));
        return line.sliced(kFixedColumns);
    }
    std::fill(put(fixed.data(), line), fixed.data() + kFixedColumns, QChar(u' '));
    return View();
}

template <typename View>
void fillRecord(VehicleRecord &v, View line, const QString &libFolder)
{
    FixedColumns fixed;
    const View fileName = splitFixed(line, fixed);
    fillRecord(v, fixed, fileName, libFolder);
}

// Each line a record, written over the table's next record or made at its end, and its list line
// while the record is at hand. `used` counts the records written.
template <typename View>
auto recordsInto(QList<VehicleRecord> &records, qsizetype &used, const QString &libFolder,
                 platform::TextRows *listLines)
{
    return [&records, &used, &libFolder, listLines](View line) {
        VehicleRecord &v = used < records.size() ? records[used] : records.emplaceBack();
        ++used;
        fillRecord(v, line, libFolder);
        if (listLines)
            writeListLine(v, listLines->appendRow(kListLineLength));
    };
}

} // namespace

VehicleRecord readRecord(QByteArrayView line, const QString &libFolder)
{
    VehicleRecord v;
    fillRecord(v, line, libFolder);
    return v;
}

VehicleRecord readRecord(QStringView line, const QString &libFolder)
{
    VehicleRecord v;
    fillRecord(v, line, libFolder);
    return v;
}

platform::Status readLibrary(const QString &libraryFile, const QString &libFolder, QList<VehicleRecord> &records,
                             platform::TextRows *listLines)
{
    QByteArray data;
    const platform::Status read = platform::readAll(libraryFile, data);
    if (!read)
        return read;
    // One look over the bytes sizes the table, and tells whether the encoding must be looked for
    // and whether lines may end in lone CRs.
    const Tally tally = tallyOf(data);
    const librarytext::Layout layout = librarytext::layoutOf(data, tally.plainAscii);
    if (layout.body.isEmpty())
        return read;

    // Nothing can fail from here on: the new records are written over the old ones, whose paths'
    // memory they keep, so a library read again (after every Add) allocates and frees next to
    // nothing; touching fresh memory is slow on some machines.
    records.reserve(tally.lineEnds + 1);
    if (listLines) {
        listLines->clear();
        listLines->reserve(tally.lineEnds + 1, (tally.lineEnds + 1) * kListLineLength);
    }
    qsizetype used = 0;
    if (layout.encoding == librarytext::Encoding::Utf8) {
        const QString text = QString::fromUtf8(layout.body);
        platform::forEachLine(QStringView(text), recordsInto<QStringView>(records, used, libFolder, listLines));
    } else if (tally.loneCr) {
        platform::forEachLine(layout.body, recordsInto<QByteArrayView>(records, used, libFolder, listLines));
    } else {
        platform::forEachLineEndingInLf(layout.body,
                                        recordsInto<QByteArrayView>(records, used, libFolder, listLines));
    }
    records.resize(used);
    return read;
}

void writeListLine(const VehicleRecord &vehicle, QChar *out)
{
    const auto field = [](const auto &text) { return reinterpret_cast<const QChar *>(text.c.data()); };
    out = copyFixed<librarycolumns::kLabel.width>(field(vehicle.Label), out);
    *out++ = u' ';
    out = copyFixed<librarycolumns::kCountry.width>(field(vehicle.Uland), out);
    out = std::fill_n(out, 4, QChar(u' '));
    copyFixed<librarycolumns::kEra.width>(field(vehicle.Epoche), out);
}

QString listLine(const VehicleRecord &vehicle)
{
    QString line(kListLineLength, Qt::Uninitialized);
    writeListLine(vehicle, line.data());
    return line;
}

QString libBaseFromPath(const QString &bitmapPath)
{
    const qsizetype last = bitmapPath.lastIndexOf(platform::sep());
    if (last <= 0)
        return QString();
    const qsizetype secondLast = bitmapPath.lastIndexOf(platform::sep(), last - 1);
    if (secondLast < 0)
        return QString();
    return bitmapPath.left(secondLast);
}

QString libBase(const QString &libFolder)
{
    return libFolder.endsWith(platform::sep()) ? libFolder.chopped(1) : libFolder;
}

std::optional<QString> libFolderFromFile(const QString &libraryFile)
{
    // Only the file's own name counts: a dot in a folder's name is no extension.
    const qsizetype nameStart = libraryFile.lastIndexOf(platform::sep()) + 1;
    const qsizetype dot = libraryFile.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart)
        return std::nullopt;
    return libraryFile.left(dot) + platform::sep();
}

} // namespace library
