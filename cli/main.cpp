// vorquel-cli's entry: everything is in cli.h.
#include "cli.h"

int main(int argc, char** argv)
{
    return vorquel::cli::Run(argc, argv);
}
