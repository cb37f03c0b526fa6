#include "records/RegistrationImport.h"

#include "records/ForwardedSender.h"
#include "records/KanaReading.h"
#include "records/RegistrationAnswers.h"
#include "records/RegistrationForm.h"
#include "records/SearchFold.h"

#include "postal/AddressText.h"
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalCode.h"
#include "postal/PostalDictionary.h"

#include "ShiftJis.h"

#include <QHash>
#include <QRegularExpression>

namespace userdb {

namespace {

QString withoutBlanks(QStringView text) {
    QString out;
    for (QChar c : text) {
        if (!AddressText::isBlank(c)) {
            out += c;
        }
    }
    return out;
}

QString joined(const QStringList& lines) {
    return lines.join(u' ');
}

bool isOpeningBracket(QChar c) {
    return QStringView(u"(（「【[［〔").contains(c);
}
bool isClosingBracket(QChar c) {
    return QStringView(u")）」】]］〕").contains(c);
}

QString stripBrackets(QStringView text) {
    QString t = text.trimmed().toString();
    if (!t.isEmpty() && isOpeningBracket(t.front())) {
        t.remove(0, 1);
    }
    if (!t.isEmpty() && isClosingBracket(t.back())) {
        t.chop(1);
    }
    return t.trimmed();
}

struct NameAndReading {
    QString name;
    QString reading;
};

// A reading without the label its writer put before it ("ふりがな：やまだ").
std::optional<QString> withoutReadingLabel(QStringView line) {
    return withoutLabel(
        line, {u"ふりがな", u"フリガナ", u"よみがな", u"ヨミガナ", u"読み仮名", u"読み", u"よみ", u"カナ"});
}

// The lines of the name's answer with the labels a writer may put before them taken off, the
// name first: "ふりがな：やまだ たろう" above "氏名：山田 太郎", or a reading in kana written above
// the name as on a paper form, comes after it.
QStringList nameFirst(const QStringList& lines) {
    QStringList names, readings;
    for (const QString& line : lines) {
        if (const auto reading = withoutReadingLabel(line)) {
            readings.append(*reading);
        } else {
            names.append(withoutLabel(line, {u"お名前", u"名前", u"氏名", u"漢字"}).value_or(line));
        }
    }
    if (readings.isEmpty() && names.size() == 2 && isKanaOnly(names[0]) && !isKanaOnly(names[1])) {
        names.swapItemsAt(0, 1);
    }
    return names + readings;
}

// "山田 太郎（やまだ たろう）", "山田太郎 / やまだたろう", "山田太郎" and "やまだたろう" on the next
// line, "山田 太郎 やまだ たろう": the name first, the reading in kana after it.
NameAndReading nameAndReading(const QStringList& lines) {
    if (lines.isEmpty()) {
        return {};
    }
    const QString first = lines.front();
    for (qsizetype i = 1; i < first.size(); ++i) {
        if (isOpeningBracket(first[i])) {
            return {first.left(i).trimmed(), stripBrackets(QStringView(first).sliced(i))};
        }
    }
    for (QChar slash : {QChar(u'/'), QChar(u'／')}) {
        const qsizetype at = first.indexOf(slash);
        if (at > 0) {
            return {first.left(at).trimmed(), stripBrackets(QStringView(first).sliced(at + 1))};
        }
    }
    // The reading after a middle dot, as the prompt 「氏名・ふりがな」 itself writes the two.
    for (QChar dot : {QChar(u'・'), QChar(u'･')}) {
        const qsizetype at = first.lastIndexOf(dot);
        if (at > 0 && isKanaOnly(QStringView(first).sliced(at + 1)) &&
            !isKanaOnly(QStringView(first).first(at))) {
            return {first.left(at).trimmed(), first.mid(at + 1).trimmed()};
        }
    }
    if (lines.size() > 1) {
        return {first.trimmed(), stripBrackets(joined(lines.mid(1)))};
    }
    // The reading as the last words of the line, once what goes before them is not kana itself.
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\x{3000}]+"));
    const QStringList words = first.split(blanks, Qt::SkipEmptyParts);
    for (qsizetype k = 1; k < words.size(); ++k) {
        const QString rest = words.mid(k).join(u' ');
        const QString before = words.mid(0, k).join(u' ');
        if (isKanaOnly(rest) && !isKanaOnly(before)) {
            const qsizetype at = first.lastIndexOf(words[k - 1]) + words[k - 1].size();
            return {first.left(at).trimmed(), first.mid(at).trimmed()};
        }
    }
    if (isKanaOnly(first)) {
        return {first.trimmed(), first.trimmed()};
    }
    return {first.trimmed(), QString()};
}

struct PostalAndAddress {
    QString code; // "NNN-NNNN", or empty
    QString address1;
    QString address2;
};

// The first postal code met ("〒100-0013", "１００－００１３", "1000013") leaves its line; the
// lines left are the address.
PostalAndAddress postalAndAddress(const QStringList& lines) {
    // The blanks after "〒" may be ideographic ones, the hyphen any dash an input method gives.
    static const QRegularExpression code(
        QStringLiteral("(〒[ \\t\\x{3000}]*)?([0-9０-９]{3})[ \\t\\x{3000}]*[-－−‐ー―ｰ–—‒]?[ "
                       "\\t\\x{3000}]*([0-9０-９]{4})(?![0-9０-９])"));
    PostalAndAddress result;
    QStringList address;
    for (const QString& written : lines) {
        QString line = withoutLabel(written, {u"郵便番号", u"〒番号", u"住所", u"ご住所"}).value_or(written);
        QString rest = line;
        if (result.code.isEmpty()) {
            const QRegularExpressionMatch m = code.match(line);
            // A code begins the line or stands after its 〒: digits further in are the address's.
            if (m.hasMatch() && (m.capturedStart() == 0 || !m.captured(1).isEmpty())) {
                if (const auto digits = postalCodeDigits(m.captured(2) + m.captured(3))) {
                    result.code = postalCodeForDisplay(*digits);
                    rest = (line.left(m.capturedStart()) + line.mid(m.capturedEnd())).trimmed();
                }
            }
        }
        rest = withoutLabel(rest, {u"住所", u"ご住所"}).value_or(rest);
        if (!rest.isEmpty()) {
            address.append(rest);
        }
    }
    if (!address.isEmpty()) {
        result.address1 = address.front();
    }
    if (address.size() > 1) {
        result.address2 = address.mid(1).join(u' ');
    }
    return result;
}

QString otherText(const RegistrationForm& form, QDate readOn) {
    QStringList parts{readOn.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 登録用紙")};
    const auto add = [&](const char16_t* caption, const QStringList& answer) {
        if (!answer.isEmpty()) {
            parts.append(QString::fromUtf16(caption) + joined(answer));
        }
    };
    add(u"入手先：", form.source);
    add(u"支払方法：", form.payment);
    if (!form.amount.isEmpty()) {
        parts.append(QStringLiteral("金額：") + amountInYen(form.amount));
    }
    return parts.join(QStringLiteral("　"));
}

// The user IDs as one prefix and a number of one width ("U0001" to "U0123"): the next one.
class IdSequence {
public:
    explicit IdSequence(const RecordTable& table) {
        QString scratch;
        for (int row = 0; row < table.recordCount() && m_width >= 0; ++row) {
            see(table.field(row, fieldIndex(Field::UserId), scratch));
        }
    }
    // An ID given out already, so that the next one comes after it; one of another pattern
    // among the table's ends the sequence.
    void see(QStringView id) {
        static const QRegularExpression pattern(QStringLiteral("^(.*?)([0-9]+)$"));
        if (id.isEmpty() || m_width < 0) {
            return;
        }
        const QRegularExpressionMatch m = pattern.match(id.toString());
        if (!m.hasMatch() || (m_width > 0 && (m.captured(1) != m_prefix || m.capturedLength(2) != m_width))) {
            m_width = -1;
            return;
        }
        m_prefix = m.captured(1);
        m_width = int(m.capturedLength(2));
        m_highest = std::max(m_highest, m.captured(2).toLongLong());
    }
    std::optional<QString> next() {
        if (m_width <= 0) {
            return std::nullopt;
        }
        const QString number = QString::number(++m_highest).rightJustified(m_width, u'0');
        if (number.size() > m_width) {
            return std::nullopt; // the numbers of that width are used up
        }
        return m_prefix + number;
    }

private:
    QString m_prefix;
    int m_width = 0; // 0: no ID yet; -1: the IDs follow no one pattern
    qint64 m_highest = 0;
};

QString emailKey(QStringView email) {
    return email.trimmed().toString().toLower();
}

std::optional<int> flagOf(const QString& software, const FlagCaptions& captions) {
    if (software.isEmpty()) {
        return std::nullopt;
    }
    const QString sought = searchFolded(software).trimmed();
    for (int k = 0; k < kFlagCount; ++k) {
        if (!captions[std::size_t(k)].isEmpty() &&
            searchFolded(captions[std::size_t(k)]).trimmed() == sought) {
            return k;
        }
    }
    return std::nullopt;
}

void checkHoldable(Registration& r) {
    for (int f = 0; f < kScreenFieldCount; ++f) {
        const QString& value = r.record[std::size_t(f)];
        if (value.contains(u'"')) {
            r.issues.push_back(
                {Field(f),
                 QStringLiteral("「%1」の「\"」はデータファイルに保存できません（「＂」にできます）。")
                     .arg(fieldCaption(f)),
                 true});
        }
        if (const auto encoded = platform::ShiftJis::encode(value); !encoded.ok()) {
            r.issues.push_back(
                {Field(f),
                 QStringLiteral("「%1」の%2はデータファイルに保存できません。")
                     .arg(fieldCaption(f), platform::ShiftJis::describe(encoded.unmappable->codePoint)),
                 true});
        }
    }
}

void checkAddress(Registration& r, PostalDictionary& dictionary) {
    const Record& rec = r.record;
    if (rec[Field::PostalCode].isEmpty()) {
        if (!rec[Field::Address1].isEmpty()) {
            r.issues.push_back({Field::PostalCode, QStringLiteral("郵便番号がありません。"), false});
        }
        return;
    }
    if (rec[Field::Address1].isEmpty()) {
        r.issues.push_back({Field::Address1, QStringLiteral("住所がありません。"), false});
    }
    const auto derived =
        barcodeFromAddress(dictionary, rec[Field::PostalCode], rec[Field::Address1], rec[Field::Address2]);
    if (!derived) {
        r.issues.push_back({Field::Barcode, derived.message(), false});
    } else if (!derived->note.isEmpty()) {
        r.issues.push_back({Field::Barcode, derived->note, false});
    }
}

void checkFlag(Registration& r) {
    if (!r.flag) {
        r.issues.push_back(
            {Field::Flags,
             r.software.isEmpty()
                 ? QStringLiteral("ソフト名がありません。フラグを選んでください。")
                 : QStringLiteral("「%1」という見出しのフラグがありません。フラグを選んでください。")
                       .arg(r.software),
             false});
    }
}

void setFlag(Registration& r) {
    r.record[Field::Flags] = clearedFlagString();
    if (r.flag) {
        r.record[Field::Flags][*r.flag] = u'1';
    }
}

} // namespace

bool Registration::canAdd() const {
    if (!hasForm) {
        return false;
    }
    for (const RegistrationIssue& issue : issues) {
        if (issue.blocksAdd) {
            return false;
        }
    }
    return true;
}

namespace {

// Who a record or a form is from: its e-mail address (compared without regard to case), else
// its user ID. A later entry of the same address or ID stands for it.
class People {
public:
    void add(const Record& record, int at) {
        if (const QString mail = emailKey(record[Field::Mail]); !mail.isEmpty()) {
            m_byMail.insert(mail, at);
        }
        if (!record[Field::UserId].isEmpty()) {
            m_byId.insert(record[Field::UserId], at);
        }
    }
    std::optional<int> find(const Record& record) const {
        if (const auto at = m_byMail.constFind(emailKey(record[Field::Mail])); at != m_byMail.cend()) {
            return *at;
        }
        if (const auto at = m_byId.constFind(record[Field::UserId]); at != m_byId.cend()) {
            return *at;
        }
        return std::nullopt;
    }

private:
    QHash<QString, int> m_byMail, m_byId;
};

People peopleOf(const RecordTable& table) {
    People people;
    Record keys;
    for (int row = 0; row < table.recordCount(); ++row) {
        keys[Field::Mail] = table.field(row, Field::Mail);
        keys[Field::UserId] = table.field(row, Field::UserId);
        people.add(keys, row);
    }
    return people;
}

// An answer's lines joined, without the label a line may have; empty when it says there is none.
QString answerOf(const QStringList& lines, std::initializer_list<const char16_t*> labels) {
    QStringList unlabelled;
    for (const QString& line : lines) {
        unlabelled.append(withoutLabel(line, labels).value_or(line));
    }
    const QString answer = joined(unlabelled);
    return meansNoAnswer(answer) ? QString() : answer;
}

// The fields a form gives by itself, before the table is looked at.
Record recordOf(const RegistrationForm& form, const QString& sender, KanaWidth width, QDate readOn) {
    Record rec;
    const NameAndReading name = nameAndReading(nameFirst(form.name));
    rec[Field::Name] = name.name;
    // "山田 太郎（ふりがな：やまだ たろう）": the label inside the brackets is no part of it.
    rec[Field::Reading] = katakanaReading(withoutReadingLabel(name.reading).value_or(name.reading), width);
    rec[Field::UserId] =
        withoutBlanks(halfWidthText(withHyphens(answerOf(form.userId, {u"ユーザーID", u"ID"}))));
    const QString mail = answerOf(form.email.mid(0, 1), {u"メールアドレス", u"Eメール", u"E-mail", u"Email",
                                                         u"メール", u"mail", u"アドレス"});
    rec[Field::Mail] = mailAddressIn(mail);
    if (rec[Field::Mail].isEmpty()) {
        rec[Field::Mail] = sender;
    }
    rec[Field::Phone] =
        halfWidthText(withHyphens(answerOf(form.phone, {u"電話番号", u"電話", u"TEL"}))).trimmed();
    const PostalAndAddress postal = postalAndAddress(form.address);
    rec[Field::PostalCode] = postal.code;
    rec[Field::Address1] = postal.address1;
    rec[Field::Address2] = postal.address2;
    rec[Field::Remark] = joined(form.comment);
    rec[Field::Other] = otherText(form, readOn);
    return rec;
}

// What the data file gets is what code page 932 gives back: "〜" as Windows writes it.
void asTheDataFileHoldsIt(Record& rec) {
    for (int f = 0; f < kScreenFieldCount; ++f) {
        if (const auto encoded = platform::ShiftJis::encode(rec[std::size_t(f)]); encoded.ok()) {
            rec[std::size_t(f)] = platform::ShiftJis::decode(encoded.bytes).text;
        }
    }
}

// How many of the answers a user gives are there: a blank form (the author's own, quoted in a
// reply whose filled form is attached) has none, though Quillet filled in the title.
int answersGiven(const RegistrationForm& form) {
    int given = 0;
    for (const QStringList* answer : {&form.payment, &form.amount, &form.source, &form.name, &form.userId,
                                      &form.email, &form.phone, &form.address, &form.comment}) {
        given += !answer->isEmpty();
    }
    return given;
}

struct FoundForm {
    RegistrationForm form;
    QString sender; // whom the text holding it came from, for a form that gives no e-mail
};

// The form of the text that answers most, the first of them where several answer alike (the
// plain text before the HTML that says the same).
std::optional<FoundForm> formIn(const RegistrationSource& source) {
    std::optional<FoundForm> found;
    int foundAnswers = -1;
    for (qsizetype i = 0; i < source.texts.size(); ++i) {
        std::optional<RegistrationForm> form = readRegistrationForm(source.texts[i]);
        if (!form || answersGiven(*form) <= foundAnswers) {
            continue;
        }
        foundAnswers = answersGiven(*form);
        // A forward's own sender is who forwarded it: the form's writer is the forwarded mail's.
        QString sender = forwardedSender(source.texts[i], subjectForwards(source.subject));
        if (sender.isEmpty()) {
            sender = source.senders.value(i);
        }
        if (sender.isEmpty()) {
            sender = source.fromAddress;
        }
        found = FoundForm{std::move(*form), sender};
    }
    return found;
}

} // namespace

std::vector<Registration> readRegistrations(const std::vector<RegistrationSource>& sources,
                                            const RegistrationContext& context) {
    const People known = peopleOf(context.table);
    const KanaWidth width = readingWidthOf(context.table);
    IdSequence ids(context.table);
    People earlier; // the registrations before, by their index

    std::vector<Registration> registrations;
    registrations.reserve(sources.size());
    for (const RegistrationSource& source : sources) {
        Registration r;
        r.source = source.name;
        const std::optional<FoundForm> found = formIn(source);
        if (!found) {
            r.choice = RegistrationChoice::Skip;
            r.issues.push_back(
                {std::nullopt,
                 source.failure.isEmpty() ? QStringLiteral("登録用紙がありません。") : source.failure,
                 false});
            registrations.push_back(std::move(r));
            continue;
        }
        r.hasForm = true;
        const RegistrationForm* form = &found->form;
        r.unanswered = answersGiven(*form) == 0;
        r.record = recordOf(*form, found->sender, width, context.readOn);
        Record& rec = r.record;
        r.software = form->software.isEmpty() ? QString() : form->software.front();
        r.flag = flagOf(r.software, context.captions);
        r.existing = known.find(rec);
        // A form sent back unfilled repeats nothing, and a later filled-in one is no repeat of it.
        if (!r.unanswered) {
            r.sameAsEarlier = earlier.find(rec);
            earlier.add(rec, int(registrations.size()));
        }
        if (r.sameAsEarlier || r.unanswered) {
            r.choice = RegistrationChoice::Skip;
        } else if (r.existing) {
            r.choice = RegistrationChoice::Update;
        } else if (rec[Field::UserId].isEmpty()) {
            rec[Field::UserId] = ids.next().value_or(QString());
        }
        if (!rec[Field::PostalCode].isEmpty() && !rec[Field::Address1].isEmpty()) {
            if (const auto derived = barcodeFromAddress(context.dictionary, rec[Field::PostalCode],
                                                        rec[Field::Address1], rec[Field::Address2])) {
                rec[Field::Barcode] = derived->data;
            }
        }
        asTheDataFileHoldsIt(rec);
        setFlag(r);
        recheckRegistration(r, context.dictionary);
        registrations.push_back(std::move(r));
    }
    return registrations;
}

void recheckRegistration(Registration& registration, PostalDictionary& dictionary) {
    if (!registration.hasForm) {
        return; // nothing to mend: the source's own issue stands
    }
    registration.issues.clear();
    setFlag(registration);
    if (registration.sameAsEarlier) {
        registration.issues.push_back(
            {std::nullopt,
             QStringLiteral("%1 行目と同じ人の登録用紙です。").arg(*registration.sameAsEarlier + 1), false});
    }
    if (registration.unanswered) {
        registration.issues.push_back(
            {std::nullopt, QStringLiteral("登録用紙に何も記入されていません。"), false});
    }
    // An update keeps the old name where the form gives none.
    if (registration.record[Field::Name].isEmpty() && registration.choice != RegistrationChoice::Update) {
        registration.issues.push_back({Field::Name, QStringLiteral("名前がありません。"), false});
    }
    checkHoldable(registration);
    checkAddress(registration, dictionary);
    checkFlag(registration);
}

void chooseRegistration(std::vector<Registration>& registrations, std::size_t index,
                        RegistrationChoice choice, const RecordTable& table) {
    Registration& chosen = registrations[index];
    chosen.choice = choice;
    if (choice != RegistrationChoice::Add || !chosen.record[Field::UserId].isEmpty()) {
        return;
    }
    IdSequence ids(table);
    for (const Registration& r : registrations) {
        if (r.choice == RegistrationChoice::Add) {
            ids.see(r.record[Field::UserId]);
        }
    }
    chosen.record[Field::UserId] = ids.next().value_or(QString());
}

void replaceQuotationMarks(Registration& registration) {
    for (int f = 0; f < kScreenFieldCount; ++f) {
        registration.record[std::size_t(f)].replace(u'"', u'＂');
    }
}

Record updatedRecord(const Registration& registration, const RecordTable& table) {
    Record old;
    const int row = registration.existing.value_or(-1);
    for (int f = 0; f < kFieldCount; ++f) {
        old[std::size_t(f)] = row >= 0 ? table.field(row, f) : QString();
    }
    Record result = old;
    for (int f = 0; f < kScreenFieldCount; ++f) {
        const QString& value = registration.record[std::size_t(f)];
        if (f == fieldIndex(Field::Other)) {
            result[Field::Other] =
                old[Field::Other].isEmpty() ? value : old[Field::Other] + QStringLiteral("　") + value;
        } else if (!value.isEmpty()) {
            result[std::size_t(f)] = value;
        }
    }
    // One answer gives several fields: a new name comes with its own reading, a new address
    // with its own second line and barcode, never beside the old ones of another person or place.
    const Record& read = registration.record;
    if (!read[Field::Name].isEmpty()) {
        result[Field::Reading] = read[Field::Reading];
    }
    if (!read[Field::PostalCode].isEmpty() || !read[Field::Address1].isEmpty()) {
        for (Field f : {Field::PostalCode, Field::Address1, Field::Address2, Field::Barcode}) {
            result[f] = read[f];
        }
    }
    QString flags = old[Field::Flags];
    normalizeFlagString(flags);
    if (registration.flag) {
        flags[*registration.flag] = u'1';
    }
    result[Field::Flags] = flags;
    return result;
}

platform::Result<RegistrationsTaken> takeRegistrations(const std::vector<Registration>& registrations,
                                                       RecordTable& table) {
    int adds = 0;
    for (const Registration& r : registrations) {
        if (r.choice == RegistrationChoice::Skip || !r.hasForm) {
            continue;
        }
        if (!r.canAdd()) {
            return platform::Result<RegistrationsTaken>::failure(
                QStringLiteral("「%1」の登録用紙には、データファイルに保存できない文字があります。")
                    .arg(r.source));
        }
        if (r.choice == RegistrationChoice::Update && (!r.existing || *r.existing >= table.recordCount())) {
            return platform::Result<RegistrationsTaken>::failure(
                QStringLiteral("「%1」の更新するレコードがありません。").arg(r.source));
        }
        adds += r.choice == RegistrationChoice::Add;
    }
    const bool replacesEmpty = adds > 0 && isOneEmptyRecord(table);
    const int before = replacesEmpty ? 0 : table.recordCount();
    if (before + adds > kRecordCapacity) {
        return platform::Result<RegistrationsTaken>::failure(
            QStringLiteral("レコードは%1件までです。あと%2件しか追加できません。")
                .arg(kRecordCapacity)
                .arg(kRecordCapacity - before));
    }
    RegistrationsTaken taken;
    std::optional<int> firstUpdated;
    if (replacesEmpty) {
        table.setRecordCount(0);
    }
    for (const Registration& r : registrations) {
        if (r.choice == RegistrationChoice::Skip || !r.hasForm) {
            continue;
        }
        if (r.choice == RegistrationChoice::Update) {
            const Record updated = updatedRecord(r, table);
            for (int f = 0; f < kFieldCount; ++f) {
                table.setField(*r.existing, f, updated[std::size_t(f)]);
            }
            firstUpdated = firstUpdated.value_or(*r.existing);
            ++taken.updated;
        } else {
            if (!taken.firstAdded) {
                taken.firstAdded = table.recordCount();
            }
            table.appendRecord(r.record);
            ++taken.added;
        }
    }
    if (!taken.firstAdded) {
        taken.firstAdded = firstUpdated;
    }
    return taken;
}

QString summaryOf(const RegistrationsTaken& taken) {
    if (taken.added == 0 && taken.updated == 0) {
        return QStringLiteral("追加も更新もしませんでした。");
    }
    QStringList done;
    if (taken.added > 0) {
        done << QStringLiteral("%1 件を追加").arg(taken.added);
    }
    if (taken.updated > 0) {
        done << QStringLiteral("%1 件を更新").arg(taken.updated);
    }
    return done.join(QStringLiteral("し、")) +
           QStringLiteral("しました。\rデータファイルには、次に保存したときに書き込まれます。");
}

} // namespace userdb
