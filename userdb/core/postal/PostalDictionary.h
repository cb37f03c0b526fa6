#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace userdb {

// One candidate of a postal code.
struct PostalEntry {
    QString address;     // "東京都千代田区霞が関"; for an office, its own address
    QString officeName;  // the office behind an individual code, empty for a town's code
    bool office = false; // from the office dictionary: a code of its own, not a town's
};

// A dictionary file in use, for the program's About box.
struct PostalDictionaryFile {
    QString path;
    QString timeStamp; // the file's own "Time-stamp:" header, "04 May 2022"; empty if it has none
    int codes = 0;
    // Why a copy that hides a later one (the user's own before the system's) may be cut or out of
    // date: it is much smaller than that one, or older by its time stamp. Empty when neither.
    QString doubt;
};

// Japan Post's postal codes from the SKK project's public-domain dictionaries, as Debian's
// skkdic-extra ships them: "skk/SKK-JISYO.zipcode" (a code to the prefecture, city and town it
// stands for) and "skk/SKK-JISYO.office.zipcode" (individual codes of large offices and post-office
// boxes), EUC-JIS-2004 text with lines such as "1000013 /東京都千代田区霞が関/". Each file is taken
// from the first of the generic data folders that holds a readable copy, so a copy in the user's
// own data folder comes before the system's.
//
// Nothing is read until the first question; then both files are read whole and indexed by code,
// and an entry is decoded only when it is asked for.
class PostalDictionary {
public:
    static const QString kTownFile;   // "skk/SKK-JISYO.zipcode"
    static const QString kOfficeFile; // "skk/SKK-JISYO.office.zipcode"

    PostalDictionary();
    ~PostalDictionary();
    PostalDictionary(const PostalDictionary&) = delete;
    PostalDictionary& operator=(const PostalDictionary&) = delete;

    // Reads the files the first time; afterwards gives the same outcome again. A failure says why
    // no dictionary can be used (none installed, none readable).
    platform::Result<> load();

    // The entries of a postal code (seven half-width digits): the town's candidates first, then
    // offices. Empty when the dictionary does not know the code.
    platform::Result<std::vector<PostalEntry>> lookup(QStringView digits);

    // True when `address` is a whole city, ward, town or village of the town dictionary: what the
    // codes ending in "00" (Japan Post's "以下に掲載がない場合") stand for.
    bool isMunicipality(const QString& address);
    // The city (with its prefecture and county) that a town's address begins with: the longest
    // beginning that is a municipality; the address itself when none is.
    QString municipalityOf(const QString& townAddress);

    // The files read, town dictionary first; empty before load() or when none was found.
    std::vector<PostalDictionaryFile> files();
    // The doubts of the files read, one a line (CR), for a message about a code not found.
    QString doubts();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace userdb
