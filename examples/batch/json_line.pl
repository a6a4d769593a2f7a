#!/usr/bin/perl
# Turns the lines "DESIGN<TAB>JSON" of a study into one JSON line per
# design: {"design":"DESIGN","result":JSON}, JSON being what elemira-cli
# printed with --json, or null when it printed nothing (it said why on its
# error output). The GNU parallel study and the Slurm script both end in
# this filter, so their lines are the same.
use strict;
use warnings;
use JSON::PP;

my $json = JSON::PP->new->canonical;
while (my $line = <STDIN>) {
    chomp $line;
    my ($design, $result) = split /\t/, $line, 2;
    next unless defined $design && length $design;
    $result = 'null' unless defined $result && $result =~ /\S/;
    # The result is passed through as elemira-cli wrote it, digits and all.
    print '{"design":', $json->encode($design), ',"result":', $result, "}\n";
}
