#pragma once

#include <QDoubleSpinBox>

namespace userdb {

// A length typed in millimetres, to a hundredth, in steps of half a millimetre.
inline QDoubleSpinBox* millimetreBox(const QString& name, double minimum, double maximum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace userdb
