/*
 * Hands over to run, whose result becomes the exit status.
 */
#include "entry/startup.h"

int main(int argc, char** argv) { return tvx::entry::run(argc, argv); }
