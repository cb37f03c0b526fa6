#pragma once

#include "FileDialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace testsupport {

struct AskedFile {
    QString title;
    QStringList filters;
    int selectedFilter = -1; // for a save; -1 for an open
};

// Chooses files from a script (nothing, for a cancel) and records what it was asked. A dialog the
// script has no answer for fails the running test and is cancelled.
class ScriptedFileDialog final : public platform::FileDialog {
public:
    ScriptedFileDialog& then(std::optional<platform::ChosenFile> choice) {
        m_script.push_back(std::move(choice));
        return *this;
    }
    // Several files chosen at once, for filesToOpen().
    ScriptedFileDialog& thenFiles(const QStringList& paths) {
        m_script.push_back(platform::ChosenFile{paths.join(u'\n'), 0});
        return *this;
    }
    std::optional<platform::ChosenFile> fileToSave(const QString& title, const QString&,
                                                   const QStringList& filters, int selectedFilter) override {
        m_asked.push_back({title, filters, selectedFilter});
        return next();
    }
    std::optional<platform::ChosenFile> fileToOpen(const QString& title, const QString&,
                                                   const QStringList& filters) override {
        m_asked.push_back({title, filters, -1});
        return next();
    }
    std::optional<QStringList> filesToOpen(const QString& title, const QString&,
                                           const QStringList& filters) override {
        m_asked.push_back({title, filters, -1});
        const auto choice = next();
        return choice ? std::optional<QStringList>(choice->path.split(u'\n')) : std::nullopt;
    }
    const std::vector<AskedFile>& asked() const { return m_asked; }
    std::size_t unanswered() const { return m_script.size(); }

private:
    std::optional<platform::ChosenFile> next() {
        if (m_script.empty()) {
            ADD_FAILURE() << "a file dialog the test did not expect";
            return std::nullopt;
        }
        // Swapped out rather than moved: GCC 12 takes a moved std::optional<ChosenFile> for
        // uninitialised where this is inlined (-Wmaybe-uninitialized).
        std::optional<platform::ChosenFile> choice;
        choice.swap(m_script.front());
        m_script.pop_front();
        return choice;
    }
    std::deque<std::optional<platform::ChosenFile>> m_script;
    std::vector<AskedFile> m_asked;
};

} // namespace testsupport
