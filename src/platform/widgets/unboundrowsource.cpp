// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundrowsource.h"

// Lets an owner implement reading alone: ignored writes and deletes count as done, while an
// ignored add leaves its bookmark Null, which means refused.
UnboundRowSource::~UnboundRowSource() = default;

void UnboundRowSource::UnboundWriteData(UnboundRowBuffer &, const QVariant &) { }

void UnboundRowSource::UnboundAddData(UnboundRowBuffer &, QVariant &) { }

void UnboundRowSource::UnboundDeleteRow(QVariant &) { }

void UnboundRowSource::BeforeUpdate(bool &) { }
