// SPDX-License-Identifier: GPL-2.0-or-later
#include "phraseglossaryserver.h"

// Gives the abstract glossary interface its destructor in one source file.
PhraseGlossaryServer::~PhraseGlossaryServer() = default;
