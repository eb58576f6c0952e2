// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/popupmenuwindow.h"

// The hidden window with the appointment book's pop-up menus, whose items
// hand their code to the book that showed them (the schedule menu 10 plus
// the item's index, the appointment menu 20 plus, the history menu 30
// plus), and the shared grid menu. The front desk keeps its own menus.
class frmSharedImages : public PopupMenuWindow
{
    Q_OBJECT

public:
    explicit frmSharedImages(QWidget *parent = nullptr);
    ~frmSharedImages() override;
};
