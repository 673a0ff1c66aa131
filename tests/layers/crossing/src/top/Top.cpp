/*
 * Defines top() as the sum of gate(), hidden() and low().
 */
#include "Top.h"
#include "gate/Gate.h"
#include "hidden/Hidden.h"
#include "low/Low.h"
#include <sql.h>
#include <vector>

int top()
{
    return gate() + hidden() + low();
}
