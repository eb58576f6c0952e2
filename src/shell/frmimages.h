// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/popupmenuwindow.h"

#include <QPixmap>

class frmMDI;

// The hidden window with the pop-up menus of the note, rich-text, grid, plan
// and orthopaedic windows, and the button pictures patient windows copy. It
// is loaded and unloaded with the main window.
class frmImages : public PopupMenuWindow
{
    Q_OBJECT

public:
    explicit frmImages(frmMDI *mainWindow);
    ~frmImages() override;

    // The picture of that control name ("cGenerateImage", "cImage_1" ...);
    // a null pixmap for another name.
    QPixmap picture(const QString &name) const;

private:
    void Form_Load();
    void mnuSOAPNotesItem_Click(int Index);
    void mnuGridItem_Click(int Index);
    void planItem(const QString &procedure, int index);
    void recorderItem(int command);

    frmMDI *m_mainWindow; // not owned
};
