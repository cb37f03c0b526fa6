#pragma once

#include "SettingsStore.h"
#include "labels/LabelSheet.h"

#include <optional>

namespace userdb {

// Which sheet a printer was last given: a product of the database, or the user's own sheet.
struct SheetChoice {
    bool custom = false;
    QString maker;
    QString part;
    friend bool operator==(const SheetChoice&, const SheetChoice&) = default;
};

// What the program remembers of one printer (or of PDF files).
struct PrinterMemory {
    std::optional<SheetChoice> sheet;
    double calibrationRightMm = 0; // measured once by the user: where the printer puts 0 mm
    double calibrationDownMm = 0;
    int nextLabel = 0; // the first unused label of a part-used sheet, from 0
};

// The label sheets' part of Rostera's settings: per printer, and the user's own sheet.
class SheetMemory {
public:
    explicit SheetMemory(platform::SettingsStore& store) : m_store(store) {}

    PrinterMemory printer(const QString& name) const;
    // Each save writes the store at once; a failure has the store's text.
    platform::Result<> savePrinter(const QString& name, const PrinterMemory& memory);

    std::optional<CustomSheet> customSheet() const;
    platform::Result<> saveCustomSheet(const CustomSheet& sheet);

    QString lastPrinter() const;
    platform::Result<> saveLastPrinter(const QString& name);

private:
    QString printerKey(const QString& name, const char* item) const;
    platform::SettingsStore& m_store;
};

} // namespace userdb
