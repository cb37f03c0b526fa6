#pragma once

#include <QString>
#include <QStringList>

namespace userdb {

// gLabels' own Japanese translations of its database's texts (product descriptions such as
// "Rectangular labels", category names such as "Business cards"), read with gettext from the
// "glabels-3.0" catalogue that glabels-data installs, for Japanese whatever the system's locale.
class SheetTranslations {
public:
    // Looks for "locale/ja/LC_MESSAGES/glabels-3.0.mo" beside the template folders
    // ("<data>/libglabels-3.0/templates" gives "<data>/locale"), the first one found.
    explicit SheetTranslations(const QStringList& templateFolders);

    bool available() const { return !m_localeFolder.isEmpty(); }
    // The Japanese text of an English text of the database, or the text itself when the
    // catalogue has none.
    QString japanese(const QString& english) const;
    // The Japanese name of category `id` ("rectangle-label"), from the categories.xml of the
    // template folders; the id itself when it is unknown.
    QString categoryName(const QString& id) const;

private:
    QString m_localeFolder;
    QStringList m_categoryIds;
    QStringList m_categoryNames; // English, as categories.xml gives them
};

} // namespace userdb
