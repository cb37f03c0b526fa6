#include "AddressAssist.h"

#include "CandidateList.h"
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalCode.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>

namespace userdb {

namespace {

// "04 May 2022", as the dictionaries stamp themselves, in the way a Japanese user reads a date.
QString readableStamp(const QString& stamp) {
    const QDate date = QLocale::c().toDate(stamp, QStringLiteral("dd MMM yyyy"));
    return date.isValid() ? QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day())
                          : stamp;
}

QString shownCandidate(const PostalEntry& entry) {
    return entry.office ? QStringLiteral("%1（%2）").arg(entry.address, entry.officeName) : entry.address;
}

} // namespace

AddressAssist::AddressAssist(Boxes boxes, platform::MessageBox& messages, QWidget* window)
    : m_boxes(boxes), m_messages(messages), m_window(window) {
    m_boxes.postalCode->installEventFilter(this);
    connect(m_boxes.postalCode, &QLineEdit::textChanged, this, [this] { m_offeredFor.clear(); });
}

bool AddressAssist::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_boxes.postalCode && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu on the box or another window taking over is not leaving the box.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // After the focus has settled: a list must not open in the middle of its move.
            QMetaObject::invokeMethod(this, &AddressAssist::fillAddress, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void AddressAssist::fillAddress() {
    const std::optional<QString> digits = postalCodeDigits(m_boxes.postalCode->text());
    if (!digits || !m_boxes.address1->text().isEmpty() || *digits == m_offeredFor) {
        return;
    }
    // Silent when there is no dictionary or it does not know the code: the user may type on.
    const auto entries = m_dictionary.lookup(*digits);
    if (!entries.ok() || entries->empty()) {
        return;
    }
    m_offeredFor = *digits;
    QStringList shown;
    for (const PostalEntry& entry : *entries) {
        shown << shownCandidate(entry);
    }
    std::optional<int> chosen = 0;
    if (entries->size() > 1) {
        chosen = CandidateList::choose(postalCodeForDisplay(*digits), shown, m_window);
    }
    // The user may have typed an address of their own meanwhile.
    if (chosen && m_boxes.address1->text().isEmpty()) {
        m_boxes.address1->setText(entries->at(std::size_t(*chosen)).address);
    }
}

void AddressAssist::makeBarcode() {
    const auto derived = barcodeFromAddress(m_dictionary, m_boxes.postalCode->text(),
                                            m_boxes.address1->text(), m_boxes.address2->text());
    if (!derived.ok()) {
        m_messages.show(derived.message(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    m_boxes.barcode->setText(derived->data);
    if (!derived->note.isEmpty()) {
        m_messages.show(derived->note, platform::Buttons::Ok, platform::Icon::Information);
    }
}

QString AddressAssist::dictionaryDescription() {
    if (auto loaded = m_dictionary.load(); !loaded) {
        return loaded.message();
    }
    QString text = QStringLiteral("郵便番号辞書: SKK 辞書の SKK-JISYO.zipcode と SKK-JISYO.office.zipcode"
                                  "（パブリックドメイン。Debian のパッケージ skkdic-extra）");
    for (const PostalDictionaryFile& file : m_dictionary.files()) {
        text += QLatin1Char('\r') + QDir::toNativeSeparators(file.path) + QStringLiteral("　");
        if (!file.timeStamp.isEmpty()) {
            text += readableStamp(file.timeStamp) + QStringLiteral("版　");
        }
        text += QStringLiteral("%1件").arg(file.codes);
        if (!file.doubt.isEmpty()) {
            text += QLatin1Char('\r') + file.doubt;
        }
    }
    return text;
}

} // namespace userdb
