#pragma once

#include "LabelSheet.h"
#include "SettingsStore.h"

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
    // Throw platform::Failure when the store cannot be written, as the store does.
    void savePrinter(const QString& name, const PrinterMemory& memory);

    std::optional<CustomSheet> customSheet() const;
    void saveCustomSheet(const CustomSheet& sheet);

    QString lastPrinter() const;
    void saveLastPrinter(const QString& name);

private:
    QString printerKey(const QString& name, const char* item) const;
    platform::SettingsStore& m_store;
};

} // namespace userdb
