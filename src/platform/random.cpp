#include "platform/random.hpp"
