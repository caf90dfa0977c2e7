#pragma once
#include "shared/Refusal.h"
#include <QChar>
#include <QString>
#include <optional>

struct VehicleRecord;

// The USER_BMP.INI entry line, one format for single vehicles and for trains.
namespace entryline {

// The values an entry is made of, already in the form they are written.
struct EntryValues {
    QString file;      // full path of the bitmap
    QString label;
    QString gt;        // vehicle-type code
    QString epoche;    // "3", "3-5"
    QString uland;     // country code
    QChar ol;          // 'J' yes, 'N' no, '3' three-rail; anything else writes no OL part
    int height = 0;    // overhead-line height in pixels above the rails
    bool sar = false;  // pantograph animation
    QChar richtung;    // 'L' or 'R' write a direction; anything else ("B" both) writes none
    bool rangier = false;
    bool wz = false;
    bool dt = false;
    int cycle = 0;     // animation cycle; written only when above 0
    QString cycleText; // how the cycle is written; empty means the cycle in decimal
};

// The whole entry, "{LocoStart}FILE=...;...{LocoEnd}", without a line end.
QString buildEntry(const EntryValues &values);

// Why `text`, the value of the part `field` ("LABEL", "FILE"), cannot stand in an entry, as the
// message box says it: it holds a line break or another control character, a ";" or an entry's
// marker (the screen saver would end the value there), or a character that USER_BMP.INI, a
// Windows-1252 file, has no byte for. Nothing when it can.
std::optional<Refusal> unwritableText(const QString &field, const QString &text);
// The first value of the entry that cannot be written, as unwritableText says it.
std::optional<Refusal> unwritableEntry(const EntryValues &values);

// The entry values of a library vehicle. Letter fields count only as the exact upper-case
// letter; a lower-case or blank letter is neither yes nor a direction.
EntryValues entryValuesFor(const VehicleRecord &vehicle);

} // namespace entryline
