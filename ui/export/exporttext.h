// The context of the texts of saving, exporting and the report: the
// commands, dialogs and messages of this folder translate their texts with
// ExportText::tr() (the free functions here have no tr() of their own).
#pragma once

#include <QCoreApplication>

namespace vorquel::ui {

struct ExportText {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::ExportText)
};

} // namespace vorquel::ui
