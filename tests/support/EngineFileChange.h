// Changing a closed database file with the engine alone, below the store: for files that the
// store must then meet as they are (older layouts, damaged elements).
#pragma once

#include "platform/engine/Engine.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace korva::testing {

inline void changeFileWithEngine(const QString& path, const std::function<void()>& change)
{
    QString opened = path;
    int32_t out1 = 0, out2 = 0, status = 0;
    engine::ffOpen(opened, out1, out2, status);
    ASSERT_TRUE(engine::isFileOpen());
    change();
    engine::ffClose();
}

} // namespace korva::testing
