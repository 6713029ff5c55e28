// Precompiled for the layers that talk to controllers: transport, wire records and files.
#pragma once

#include "core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>
#include <QUrlQuery>

#include <QCoro/QCoroNetworkReply>

#include <nlohmann/json.hpp>
