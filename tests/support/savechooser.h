// The save dialog of the exports answered by the test: the path it gives,
// what the program offered and how often it asked, the check box it
// offered and the answer to it (off unless the test asks: the bare plot),
// for as long as it lives;
// and the answer to "Sostituire …?" about a completed name, with the paths
// asked about.
#pragma once

#include "savedialog.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace testing {

struct SaveChooser {
    QString answer;  // an empty answer is the person giving up
    QString offered; // the suggested path of the last question
    int asked = 0;
    bool replace = false;
    QStringList replaceAsked;
    bool optionOffered = false;
    vorquel::ui::SaveOption offeredOption; // as the program offered it
    bool optionAnswer = false;

    explicit SaveChooser(QString path = {}) : answer(std::move(path))
    {
        vorquel::ui::setSaveFileChooser(
            [this](QWidget*, const QString&, const QString& suggested, const QString&, vorquel::ui::SaveOption* option) {
                offered = suggested;
                ++asked;
                optionOffered = option != nullptr;
                if (option) {
                    offeredOption = *option;
                    option->checked = optionAnswer;
                }
                return answer;
            });
        vorquel::ui::setReplaceQuestion([this](QWidget*, const QString& path) {
            replaceAsked << path;
            return replace;
        });
    }
    ~SaveChooser()
    {
        vorquel::ui::setSaveFileChooser({});
        vorquel::ui::setReplaceQuestion({});
    }
    SaveChooser(const SaveChooser&) = delete;
    SaveChooser& operator=(const SaveChooser&) = delete;
};

} // namespace testing
