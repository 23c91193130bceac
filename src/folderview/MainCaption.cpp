#include "folderview/MainCaption.h"

#include "mainwindow/MainForm.h"
#include "shell/Paths.h"
#include "shell/Product.h"
#include "store/DbHead.h"

namespace korva {

void frSetCaption()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    const QString file = glFileName(gDbPath);
    main->setWindowTitle(file.isEmpty() ? productName() : productName() + QStringLiteral(" - ") + file);
}

} // namespace korva
