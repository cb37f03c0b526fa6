/*
 * Turns captions into text a screen reader can say and gives it, through each label that has a
 * buddy, to the controls that have no accessible name yet.
 */
#include "SpokenNames.h"

#include <QLabel>
#include <QRegularExpression>

namespace platform {

QString spokenCaption(const QString& caption) {
    static const QRegularExpression accessKey(QStringLiteral("[(（]&[^&][)）]"));
    QString spoken = caption;
    spoken.remove(accessKey);
    // U+0001 holds the place of "&&" while single ampersands are removed: "R&&D(&R):" ends as
    // "R&D".
    spoken.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    spoken.remove(u'&');
    spoken.replace(u'\x01', u'&');
    spoken = spoken.normalized(QString::NormalizationForm_KC).trimmed();
    while (spoken.endsWith(u':')) {
        spoken.chop(1);
    }
    return spoken.trimmed();
}

void nameFromBuddyLabels(QWidget* area) {
    for (const QLabel* label : area->findChildren<QLabel*>()) {
        if (QWidget* buddy = label->buddy(); buddy && buddy->accessibleName().isEmpty()) {
            buddy->setAccessibleName(spokenCaption(label->text()));
        }
    }
}

} // namespace platform
