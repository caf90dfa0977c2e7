#include "main/Library.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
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

template <typename View>
View columns(View line, librarycolumns::Column column)
{
    return columns(line, column.first, column.last());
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

// How many times `c` stands in `data`, tallied a byte wide in blocks the compiler takes 16 or 32
// at a time (QByteArray::count and std::count go one byte, or one 64-bit tally, at a time).
qsizetype tally(QByteArrayView data, char c)
{
    constexpr qsizetype kBlock = 240; // fits a byte-wide tally
    qsizetype total = 0;
    for (qsizetype at = 0; at < data.size(); at += kBlock) {
        const char *p = data.data() + at;
        const qsizetype n = std::min(kBlock, data.size() - at);
        unsigned char inBlock = 0;
        for (qsizetype i = 0; i < n; ++i)
            inBlock += p[i] == c;
        total += inBlock;
    }
    return total;
}

// About as many lines as `data` holds: its LFs, or its CRs where it has none (lone CRs).
qsizetype lineEnds(QByteArrayView data)
{
    const qsizetype lfs = tally(data, '\n');
    return lfs > 0 ? lfs : tally(data, '\r');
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

// A record from a line's fixed columns and what the line holds of the bitmap's file name.
template <typename View>
VehicleRecord recordOf(const FixedColumns &fixed, View fileName, const QString &libFolder)
{
    VehicleRecord v;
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
    // Written straight into one allocation: a library can have a hundred thousand lines.
    v.Path = QString(libFolder.size() + subFolder.size() + 1 + fileName.size(), Qt::Uninitialized);
    QChar *out = put(v.Path.data(), QStringView(libFolder));
    out = put(out, subFolder);
    *out++ = platform::sep();
    put(out, fileName);
    return v;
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
VehicleRecord recordOf(View line, const QString &libFolder)
{
    FixedColumns fixed;
    const View fileName = splitFixed(line, fixed);
    return recordOf(fixed, fileName, libFolder);
}

template <typename View>
void recordsOf(View text, qsizetype lines, const QString &libFolder, QList<VehicleRecord> &records)
{
    records.reserve(lines + 1);
    platform::forEachLine(text, [&](View line) { records.append(recordOf(line, libFolder)); });
}

} // namespace

VehicleRecord readRecord(QByteArrayView line, const QString &libFolder)
{
    return recordOf(line, libFolder);
}

VehicleRecord readRecord(QStringView line, const QString &libFolder)
{
    return recordOf(line, libFolder);
}

platform::Status readLibrary(const QString &libraryFile, const QString &libFolder, QList<VehicleRecord> &records)
{
    QByteArray data;
    const platform::Status read = platform::readAll(libraryFile, data);
    if (!read)
        return read;
    const librarytext::Layout layout = librarytext::layoutOf(data);
    QList<VehicleRecord> result;
    if (layout.encoding == librarytext::Encoding::Utf8) {
        const QString text = QString::fromUtf8(layout.body);
        recordsOf(QStringView(text), lineEnds(layout.body), libFolder, result);
    } else {
        recordsOf(layout.body, lineEnds(layout.body), libFolder, result);
    }
    records = std::move(result);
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
