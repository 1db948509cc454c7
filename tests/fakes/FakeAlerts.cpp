/*
 * Hands the oldest recorded question's answer back to whatever code asked it.
 */
#include "FakeAlerts.h"

bool FakeAlerts::answer (bool ok)
{
    if (questions.empty())
        return false;
    auto q = std::move (questions.front());
    questions.erase (questions.begin());
    if (q.onAnswer)
        q.onAnswer (ok);
    return true;
}
