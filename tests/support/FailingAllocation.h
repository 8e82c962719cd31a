// Fault injection for memory: the Nth allocation (operator new) of the
// calling thread from now on throws std::bad_alloc, as an exhausted heap
// would; the others succeed. A test fails N = 1, 2, ... in turn until a run
// injects nothing, and checks after each run that nothing ended the process
// and that what it used still works.
// FailingAllocation.cpp replaces operator new: list it among the sources of
// the test program that uses this header.
#pragma once

namespace velmora::test {

// Fails the `n`th allocation of this thread from now on; 0: none.
void FailNth(long n);
// Stops failing; true when the armed allocation was reached and failed.
bool Disarm();

}  // namespace velmora::test
