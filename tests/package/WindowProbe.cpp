// A Qt generic plugin that the package check loads into the installed programs
// (QT_QPA_GENERIC_PLUGINS=windowprobe): it says "shown <class>" on standard output when the
// program's first top-level widget is exposed, then ends the program's event loop. The
// programs carry no code for it, so the check starts the very executables a user does.
#include <QApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class WindowProbe final : public QObject {
    Q_OBJECT
public:
    WindowProbe() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_seen || event->type() != QEvent::Expose) {
            return false;
        }
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed()) {
            return false;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window) {
                m_seen = true;
                std::printf("shown %s\n", widget->metaObject()->className());
                std::fflush(stdout);
                // Once the event has been handled, as a user's window would have been.
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                break;
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

class WindowProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowprobe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("windowprobe"), Qt::CaseInsensitive) == 0 ? new WindowProbe
                                                                                   : nullptr;
    }
};

} // namespace

#include "WindowProbe.moc"
