#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace userdb {

// The answers of a filled-in "記入書式.txt", as written: each the non-blank lines between its
// prompt and the rule below it (or the next prompt), the text after the prompt on its own line
// first. Blanks at either end of a line are gone, nothing else is changed.
struct RegistrationForm {
    QStringList software;   // ★ソフト名
    QStringList fileNumber; // ★ファイルナンバー
    QStringList payment;    // ★希望する支払方法
    QStringList amount;     // ★支払う金額 ("円" alone is no answer)
    QStringList source;     // ★入手先
    QStringList name;       // ★氏名・ふりがな
    QStringList userId;     // ★持っていたら　ユーザーＩＤ
    QStringList email;      // ★…メールアドレス…
    QStringList phone;      // ★電話番号…
    QStringList address;    // ★郵便番号・住所…
    QStringList comment;    // ★もし感想や質問など…
};

// Finds the form in a text the way people send it back: in a mail between a greeting and a
// signature, quoted ("> ", ">> ", "| "), with rules deleted, lines added, blank lines, full-width
// or half-width letters, and prompts shortened or reworded, each known by its key words (氏名,
// ふりがな, ユーザーＩＤ, メール, 電話, 郵便番号・住所, 感想, 入手先, 支払方法, 金額, ソフト名,
// ファイルナンバー). nullopt when the text holds no form: fewer than two of its prompts.
std::optional<RegistrationForm> readRegistrationForm(QStringView text);

} // namespace userdb
