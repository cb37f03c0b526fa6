// Prints the README's example label into a PDF file, the way a user makes it: the postal code
// 100-0013 typed and its box left, so that the installed postal dictionary fills the address; the
// rest of the address typed on the second line; Ctrl+B's command; then 印刷.
//   rostera_postal_label <file.pdf>
#include "Form1.h"

#include "PdfPrinter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Yes to the print question; anything else is told on stderr.
class PrintYes final : public platform::MessageBox {
public:
    platform::Answer show(const QString& text, platform::Buttons buttons, platform::Icon) override {
        if (buttons == platform::Buttons::YesNo) {
            return platform::Answer::Yes;
        }
        std::fprintf(stderr, "%s\n", qPrintable(text));
        failed = true;
        return platform::Answer::Ok;
    }
    bool failed = false;
};

class NoEnd final : public platform::ProgramEnd {
public:
    void endNow(int) override {}
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rostera_postal_label <file.pdf>\n");
        return 2;
    }
    QTemporaryDir folder;
    testsupport::PdfPrinter printer(QString::fromLocal8Bit(argv[1]));
    PrintYes messages;
    NoEnd end;
    userdb::Form1 form(messages, printer, end, folder.filePath(QStringLiteral("Rostera.DBF")));
    if (!form.load()) {
        return 1;
    }
    auto edit = [&](const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    QApplication::setActiveWindow(&form);
    edit("Text1(4)")->setFocus();
    edit("Text1(4)")->setText(QStringLiteral("100-0013"));
    edit("Text1(5)")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (edit("Text1(5)")->text().isEmpty()) {
        std::fprintf(stderr, "the postal dictionary did not fill the address (is skkdic-extra installed?)\n");
        return 1;
    }
    edit("Text1(6)")->setText(QStringLiteral("1丁目3番2号 郵便プラザ503室"));
    edit("Text1(2)")->setText(QStringLiteral("山田太郎"));
    form.findChild<QAction*>(QStringLiteral("actionBarcodeFromAddress"))->trigger();
    std::printf("%s\n%s\n%s\n", qPrintable(edit("Text1(5)")->text()), qPrintable(edit("Text1(6)")->text()),
                qPrintable(edit("Text1(10)")->text()));
    form.findChild<QPushButton*>(QStringLiteral("Command1(4)"))->click();
    return messages.failed ? 1 : 0;
}
