#pragma once

#include "labels/LabelSheet.h"
#include "labels/SheetMemory.h"
#include "labels/SheetTemplates.h"
#include "labels/SheetTranslations.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace userdb {

// The sheet to print on: a product of gLabels' database, found by maker and search, or a sheet
// the user measured.
class SheetChooser final : public QWidget {
    Q_OBJECT

public:
    SheetChooser(const SheetDatabase& database, const SheetTranslations& translations, QWidget* parent);

    // The chosen sheet, or nullptr when none is chosen or the measurements make none.
    const LabelSheet* chosenSheet() const;
    // Why there is no chosen sheet.
    QString missingSheetText() const;
    std::optional<SheetChoice> sheetChoice() const;
    void selectSheet(const SheetChoice& choice);

    CustomSheet customValues() const;
    void setCustomValues(const CustomSheet& sheet);
    // The measurements, when they make a sheet: the ones to remember.
    std::optional<CustomSheet> measuredSheet() const;

signals:
    void changed();
    // The user asked why some products of the database are not in the list.
    void leftOutDetailsWanted();

private:
    void createProductList();
    void createLeftOutLine();
    void createCustomFields();
    void fillSheetList();
    void filterSheetList();
    void measure();

    const SheetDatabase& m_database;
    const SheetTranslations& m_translations;
    std::optional<LabelSheet> m_customSheet; // the custom fields as a sheet, when they make one
    QString m_customProblem;
    bool m_selecting = false;

    QRadioButton* m_productSheet = nullptr;
    QRadioButton* m_customSheetChoice = nullptr;
    QComboBox* m_makerList = nullptr;
    QLineEdit* m_productSearch = nullptr;
    QTreeWidget* m_sheetList = nullptr;
    std::array<QDoubleSpinBox*, 10> m_custom{}; // rows and columns too, in whole numbers
};

} // namespace userdb
