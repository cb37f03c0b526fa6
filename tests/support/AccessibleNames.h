#pragma once

// What a screen reader hears of a window: the name (and description) of each control, read
// through Qt's accessibility interface, as Orca reads it over AT-SPI.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

inline QString accessibleDescription(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QString();
}

// What a control is called. Qt names a combo box on Linux by its current item, whatever name it
// was given (the label comes over AT-SPI as its "labelled by" relation, which Orca reads as its
// name): for a combo box, the name given to it (used elsewhere), else the text of the label that
// has it as its buddy.
inline QString controlName(QWidget* widget) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo) {
        return accessibleName(widget);
    }
    if (!combo->accessibleName().isEmpty()) {
        return combo->accessibleName();
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
        if (label->object() && label->object()->inherits("QLabel")) {
            return label->text(QAccessible::Name);
        }
    }
    return QString();
}

// The controls of `window` that take the focus by keyboard or mouse, shown or not (a step or a
// choice may hide one for now), without the inner parts of a combined control (a spin box's or
// a combo box's line, a list's viewport), which the control itself speaks for.
inline QList<QWidget*> focusableControls(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() != nullptr || widget->isWindow()) {
            continue;
        }
        QWidget* parent = widget->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent) ||
            (parent && qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) &&
             qobject_cast<QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)) {
            continue;
        }
        if (parent && qobject_cast<QAbstractScrollArea*>(parent) &&
            qobject_cast<QAbstractScrollArea*>(parent)->viewport() == widget) {
            continue;
        }
        controls << widget;
    }
    return controls;
}

// No control of `window` that can take the focus is without an accessible name.
inline void expectEveryControlNamed(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    for (QWidget* control : focusableControls(window)) {
        const QString shownName = control->objectName().isEmpty()
                                      ? QString::fromLatin1(control->metaObject()->className())
                                      : control->objectName();
        EXPECT_FALSE(controlName(control).trimmed().isEmpty())
            << "no accessible name: " << shownName.toStdString();
        // A box named by the label beside it is named by the label's words: Qt leaves the access
        // key's "(N)" and the colon in, which a screen reader reads out. (A button's caption is
        // its name, access key and all, as Qt gives every button.)
        static const QRegularExpression labelLeftovers(QStringLiteral("[(（][A-Z0-9][)）]|[:：]$"));
        if (!qobject_cast<QAbstractButton*>(control)) {
            EXPECT_FALSE(controlName(control).contains(labelLeftovers))
                << "named with the label's access key or colon: " << shownName.toStdString() << " \""
                << controlName(control).toStdString() << '"';
        }
    }
}

} // namespace testsupport
