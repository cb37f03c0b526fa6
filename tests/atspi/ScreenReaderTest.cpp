// Both programs as Orca meets them: the real executables on an X server (Xvfb), their
// accessibility tree read over AT-SPI (D-Bus), as a screen reader reads it. Every control that
// can take the focus has a name, or a label that names it (the "labelled by" relation, which
// Orca reads as the name of a combo box, whose own name on Linux is its current item).
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// AT-SPI's numbers (at-spi2-core's atspi-constants.h).
constexpr int kStateFocusable = 11;
constexpr uint kRelationLabelledBy = 2;

struct Node {
    QString service;
    QString path;
};

class AtSpi {
public:
    AtSpi() {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            m_bus =
                QDBusConnection::connectToBus(reply.arguments().front().toString(), QStringLiteral("a11y"));
        }
    }
    ~AtSpi() { QDBusConnection::disconnectFromBus(QStringLiteral("a11y")); }
    bool connected() const { return m_bus.isConnected(); }

    QDBusMessage call(const Node& node, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::Block, 5000);
    }
    QVariant property(const Node& node, const QString& name) const {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                 {QStringLiteral("org.a11y.atspi.Accessible"), name});
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments().front().value<QDBusVariant>().variant();
    }
    QString name(const Node& node) const { return property(node, QStringLiteral("Name")).toString(); }
    QString role(const Node& node) const {
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetRoleName"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
    }
    QList<Node> children(const Node& node) const {
        QList<Node> found;
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetChildren"));
        if (reply.arguments().isEmpty()) {
            return found;
        }
        const QDBusArgument array = reply.arguments().front().value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            QString service;
            QDBusObjectPath path;
            array.beginStructure();
            array >> service >> path;
            array.endStructure();
            found.append({service, path.path()});
        }
        array.endArray();
        return found;
    }
    bool focusable(const Node& node) const {
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetState"));
        if (reply.arguments().isEmpty()) {
            return false;
        }
        QList<uint> states;
        reply.arguments().front().value<QDBusArgument>() >> states;
        return !states.isEmpty() && (states[0] & (1u << kStateFocusable)) != 0;
    }
    bool labelled(const Node& node) const {
        const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetRelationSet"));
        if (reply.arguments().isEmpty()) {
            return false;
        }
        const QDBusArgument set = reply.arguments().front().value<QDBusArgument>();
        bool labelledBy = false;
        set.beginArray();
        while (!set.atEnd()) {
            uint type = 0;
            set.beginStructure();
            set >> type;
            set.beginArray();
            while (!set.atEnd()) {
                QString service;
                QDBusObjectPath path;
                set.beginStructure();
                set >> service >> path;
                set.endStructure();
                labelledBy =
                    labelledBy || (type == kRelationLabelledBy && !name({service, path.path()}).isEmpty());
            }
            set.endArray();
            set.endStructure();
        }
        set.endArray();
        return labelledBy;
    }

private:
    static inline const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
    QDBusConnection m_bus{QString()};
};

// Starts `program` in a folder of its own, its settings there too, and gives its application's
// node once it has registered with AT-SPI.
struct Running {
    QTemporaryDir folder;
    QProcess process;
    std::optional<Node> application;
};

void start(Running& running, const AtSpi& atspi, const QString& program, const QString& name) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), running.folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), running.folder.filePath(QStringLiteral("data")));
    // In the sanitizer build: libxkbcommon-x11, which the X11 platform loads, has strndup() read
    // past the string it copies, which strict_string_checks reports in a library not ours.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":strict_string_checks=0"));
    }
    running.process.setProcessEnvironment(environment);
    running.process.setWorkingDirectory(running.folder.path());
    const Node root{QStringLiteral("org.a11y.atspi.Registry"),
                    QStringLiteral("/org/a11y/atspi/accessible/root")};
    // The registry is started on demand by the first call to it. A program that starts while it
    // is still coming up can miss it and never be listed, so the registry answers first.
    QElapsedTimer waited;
    waited.start();
    while (
        atspi.call(root, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren")).type() !=
            QDBusMessage::ReplyMessage &&
        waited.elapsed() < 20000) {
        QThread::msleep(100);
    }
    running.process.start(program, {});
    ASSERT_TRUE(running.process.waitForStarted());
    // A program built with the sanitizers on two busy cores can take many seconds to show.
    waited.restart();
    while (waited.elapsed() < 50000 && !running.application) {
        for (const Node& application : atspi.children(root)) {
            if (atspi.name(application) == name && !atspi.children(application).isEmpty()) {
                running.application = application;
            }
        }
        QThread::msleep(100);
    }
    ASSERT_TRUE(running.application) << name.toStdString() << " did not register with AT-SPI";
}

// Every focusable node below `node`, with its role, that has no name and no label. The items of
// lists, tables and trees speak their own texts and are not walked.
void unnamed(const AtSpi& atspi, const Node& node, QStringList& found, int& focusables, int depth = 0) {
    const QString role = atspi.role(node);
    if (depth > 0 && atspi.focusable(node)) {
        ++focusables;
        if (atspi.name(node).trimmed().isEmpty() && !atspi.labelled(node)) {
            found << role + QStringLiteral(" ") + node.path;
        }
    }
    static const QStringList itemViews = {QStringLiteral("list"),     QStringLiteral("table"),
                                          QStringLiteral("tree"),     QStringLiteral("tree table"),
                                          QStringLiteral("list box"), QStringLiteral("combo box")};
    if (itemViews.contains(role) || depth > 30) {
        return;
    }
    for (const Node& child : atspi.children(node)) {
        unnamed(atspi, child, found, focusables, depth + 1);
    }
}

class ScreenReader : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ScreenReader, EveryFocusableControlHasANameOverAtSpi) {
    AtSpi atspi;
    if (!atspi.connected()) {
        GTEST_SKIP() << "no accessibility bus (run under dbus-run-session with at-spi2-core)";
    }
    Running running;
    start(running, atspi, QString::fromUtf8(GetParam().second), QString::fromUtf8(GetParam().first));
    if (running.application) {
        QStringList found;
        int focusables = 0;
        unnamed(atspi, *running.application, found, focusables);
        EXPECT_GT(focusables, 10) << "the window's controls were not read";
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        std::printf("%s: %d focusable controls read over AT-SPI\n", GetParam().first, focusables);
    }
    running.process.kill();
    running.process.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ScreenReader,
                         testing::Values(std::pair{"Rostera", ROSTERA_PROGRAM},
                                         std::pair{"Quillet", QUILLET_PROGRAM}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
