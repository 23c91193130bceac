#include "DesignerFixture.h"

namespace korva::testing {
namespace {
} // namespace
} // namespace korva::testing
