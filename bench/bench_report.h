// The engine report: a plain mode of the bench program that runs each measured case
// several times, each run in a fresh process of its own with a time limit, and prints
// medians with their spread. See report.cpp.
#pragma once

#include <string>
#include <vector>

namespace tvx::bench {

// `tvx_bench --report [case...]`: runs the cases and prints the report; 0 when every
// run of every case ended normally (failures the cases counted are in the report).
int run_report(const std::string& self, const std::vector<std::string>& cases);
// `tvx_bench --case NAME [ARG]`: one run of one case, figures on standard output.
int run_case(const std::vector<std::string>& args);

int env_int(const char* name, int fallback);
double env_double(const char* name, double fallback);

}  // namespace tvx::bench
