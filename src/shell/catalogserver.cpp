// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogserver.h"

CatalogServer::~CatalogServer() = default;

void CatalogServer::Initialize(
    Db::Database *publicDatabase, Db::Database *systemDatabase, const QString &site)
{
    m_initialized = false;
    m_public = publicDatabase;
    m_system = systemDatabase;
    m_site = site;
    initialize();
    m_initialized = true;
}
