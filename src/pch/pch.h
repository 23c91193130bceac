// Precompiled header: the Qt and standard headers nearly every file includes.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
