#pragma once
// Numbers as the boards and reports write them: plain decimals without
// grouping, whole numbers without a fraction, nothing for "no number".
#include <cmath>
#include <cstdio>
#include <string>

inline std::string number_text(double v) {
  if (!std::isfinite(v)) return "";
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return buf;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}
