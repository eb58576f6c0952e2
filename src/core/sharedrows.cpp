// SPDX-License-Identifier: GPL-2.0-or-later
#include "sharedrows.h"

#include "core/coresession.h"
#include "core/msgbox.h"

namespace SharedRows {

bool customizeAllowed()
{
    const CoreSession *session = CoreSession::current();
    return session && session->controlServices.allowsCustomize
        && session->controlServices.allowsCustomize();
}

bool mayChange(const QString &refusal)
{
    if (customizeAllowed())
        return true;
    MsgBox(refusal, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
    return false;
}

} // namespace SharedRows
