/*
 * Runs the rule tests inside a QGuiApplication.
 */
#include "TestSupport.h"
#include <QGuiApplication>

int main(int argc, char **argv)
{
    return runTests<QGuiApplication>(argc, argv);
}
