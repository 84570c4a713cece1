/*
 * Hands the command line to gtest and returns its result as exit status.
 */
#include <gtest/gtest.h>
int main(int c,char**v){testing::InitGoogleTest(&c,v);return RUN_ALL_TESTS();}
