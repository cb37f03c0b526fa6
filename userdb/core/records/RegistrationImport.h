#pragma once

#include "records/RecordTable.h"
#include "records/RegistrationSources.h"

#include "Result.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace userdb {

class PostalDictionary;

enum class RegistrationChoice {
    Add,    // a new record at the end
    Update, // into the existing record it matches
    Skip,
};

struct RegistrationIssue {
    std::optional<Field> field; // the field it is about; none for the registration as a whole
    QString text;               // in the user's words
    bool blocksAdd = false;     // a value the data file cannot hold: mended before it is added
};

// One form read, made into a record by the rules of taking in a registration.
struct Registration {
    QString source;                   // the file or message it came from
    bool hasForm = false;             // a source without a form is listed and adds nothing
    Record record;                    // the fields as read; the flag string has only the title's flag set
    QString software;                 // the title the form is for, as its ★ソフト名 line says
    std::optional<int> flag;          // the flag whose caption is that title, or the one chosen
    std::optional<int> existing;      // the record of the same e-mail address or user ID
    std::optional<int> sameAsEarlier; // the index of an earlier one of the same e-mail or user ID
    bool unanswered = false;          // a form with no answer at all (the author's own sent back): skipped
    RegistrationChoice choice = RegistrationChoice::Add;
    std::vector<RegistrationIssue> issues;

    bool canAdd() const;
};

// What the rules read besides the forms.
struct RegistrationContext {
    const RecordTable& table;
    const FlagCaptions& captions;
    PostalDictionary& dictionary;
    QDate readOn; // the day the forms are read, kept in その他
};

// One registration per source, in their order. The fields:
// - 名前 and フリガナ from ★氏名・ふりがな (the reading in brackets, after a slash or on the next
//   line), the reading in katakana of the width the table's readings use;
// - ﾕｰｻﾞｰID as written (half-width), or, when the form gives none and every existing ID is one
//   prefix and a number of fixed width, the next after the highest, counting on across the forms;
// - Ｅメール and 電話番号 half-width; the mail's From address when the form gives no e-mail;
// - 郵便番号 "NNN-NNNN"; 住所１ and 住所２ as written, a third line and more joined to 住所２;
// - 一言 the comment on one line; その他 the day read, where the software was obtained, the
//   payment method and the amount; ﾊﾞｰｺｰﾄﾞ from the postal code and the address (Ctrl+B's rules);
// - the flag whose caption is the title.
// A registration whose e-mail or user ID matches a record is offered as its update; one that
// repeats an earlier registration of the same reading is skipped. Issues name what the user
// should look at; a value the data file cannot hold blocks it until it is mended.
std::vector<Registration> readRegistrations(const std::vector<RegistrationSource>& sources,
                                            const RegistrationContext& context);

// The issues again after the user edited the record (or chose the flag): the values and the
// address checked as when it was read.
void recheckRegistration(Registration& registration, PostalDictionary& dictionary);

// The user's choice for registrations[index]. One to be added as new without a user ID gets the
// next one after the table's and the other new registrations' IDs, as when it was read.
void chooseRegistration(std::vector<Registration>& registrations, std::size_t index,
                        RegistrationChoice choice, const RecordTable& table);

// Every `"` of the record's fields as "＂", which the data file can hold.
void replaceQuotationMarks(Registration& registration);

// The record an update writes: each field the form answers replaces the old one, an empty
// answer keeps it; その他 gains the new text after the old; the old flags stay, with the
// registration's flag set. The user ID of an update stays unless the form gives one. A name
// brings its reading, and a postal code or address the whole address with its barcode data, so
// that no old reading or second line is left beside a new name or address.
Record updatedRecord(const Registration& registration, const RecordTable& table);

struct RegistrationsTaken {
    int added = 0;
    int updated = 0;
    std::optional<int> firstAdded; // the first record added (or, with none added, updated)
};

// Takes the chosen registrations into the table: each Add appended (into a new database, in
// place of its one empty record), each Update written over its record. Nothing changes when one
// chosen registration is still blocked or the records would not fit.
platform::Result<RegistrationsTaken> takeRegistrations(const std::vector<Registration>& registrations,
                                                       RecordTable& table);

// "2 件を追加し、1 件を更新しました。" and when the data file gets them, for the message at the end.
QString summaryOf(const RegistrationsTaken& taken);

} // namespace userdb
