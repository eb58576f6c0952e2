// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The list-editor library behind the customisation windows. It is handed the
// workgroup file and the public database once per run, before its first use
// (InitFettleworkDLL). The program registers its implementation at start-up.
class ListEditorLibrary
{
public:
    virtual ~ListEditorLibrary();
    virtual void InitializeDAO(const QString &workgroupFile) = 0;
    virtual void SetDefaultDBName2(const QString &publicDatabase) = 0;
};
