#!/usr/bin/perl
# A table of a study's JSON lines (parallel_study.sh, slurm_study.sh):
#
#   json_to_csv.pl [--sort FIGURE] [--descending] < results.jsonl > table.csv
#   json_to_csv.pl --sort gain_max --descending < results.jsonl > table.csv
#
# One row per design, the design first, then every figure of its result:
# a plain value as it is named ("gain", "fb"), a value of a record under
# the record's name ("final_gain_mean"), and for a list of points (a
# sweep's "points") the least, mean and largest of each figure over the
# points ("gain_min", "gain_mean", "gain_max"); a list of plain values one
# column each ("lengths_1", ...). Rows sorted by FIGURE, smallest first
# (--descending: largest first); a design without that figure (a refused
# design has no result) comes last. Without --sort, the lines' order.
use strict;
use warnings;
use JSON::PP;
use List::Util qw(min max sum);
use sort 'stable';

my ($sort, $descending) = (undef, 0);
while (@ARGV) {
    my $a = shift @ARGV;
    if ($a eq '--sort' && @ARGV) { $sort = shift @ARGV; }
    elsif ($a eq '--descending') { $descending = 1; }
    else { print STDERR "usage: $0 [--sort FIGURE] [--descending] < results.jsonl > table.csv\n"; exit 2; }
}

sub is_number { my ($v) = @_; return defined $v && !ref $v && $v =~ /^-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?$/; }

# Every column met so far, in the order met.
my %known;

# The figures of one value under a name, in the order they come.
sub figures {
    my ($name, $value, $columns, $row) = @_;
    my $add = sub { my ($n, $v) = @_; push @$columns, $n unless $known{$n}++; $row->{$n} = $v; };
    if (ref $value eq 'HASH') {
        # A record: keys in the order written are lost by the reader, so sorted.
        figures(($name eq '' ? '' : "${name}_") . $_, $value->{$_}, $columns, $row) for sort keys %$value;
    } elsif (ref $value eq 'ARRAY') {
        if (@$value && ref $value->[0] eq 'HASH') {
            # Points: each figure's least, mean and largest over them.
            my %by;
            my @keys;
            for my $p (@$value) {
                for my $k (sort keys %$p) {
                    next if $k eq 'mhz' || !is_number($p->{$k});
                    push @keys, $k unless $by{$k};
                    push @{ $by{$k} }, $p->{$k};
                }
            }
            my $prefix = ($name eq '' || $name eq 'points') ? '' : "${name}_";
            for my $k (@keys) {
                my @v = @{ $by{$k} };
                $add->("$prefix${k}_min", min @v);
                $add->("$prefix${k}_mean", sum(@v) / @v);
                $add->("$prefix${k}_max", max @v);
            }
        } else {
            $add->("${name}_" . ($_ + 1), $value->[$_]) for 0 .. $#$value;
        }
    } elsif (JSON::PP::is_bool($value)) {
        $add->($name, $value ? 'true' : 'false');
    } else {
        $add->($name, $value);
    }
}

sub csv_field {
    my ($v) = @_;
    return '' unless defined $v;
    return $v unless $v =~ /[",\r\n]/;
    $v =~ s/"/""/g;
    return "\"$v\"";
}

my $reader = JSON::PP->new;
my (@columns, @rows);
while (my $line = <STDIN>) {
    next unless $line =~ /\S/;
    my $record = eval { $reader->decode($line) };
    if (!$record || ref $record ne 'HASH' || !defined $record->{design}) {
        print STDERR "$0: line $. is not a study line, skipped\n";
        next;
    }
    my %row = (design => $record->{design});
    figures('', $record->{result}, \@columns, \%row) if ref $record->{result};
    push @rows, \%row;
}
if (defined $sort) {
    if (!grep { $_ eq $sort } @columns) {
        print STDERR "$0: no design has the figure '$sort'; the figures are: @columns\n";
        exit 1;
    }
    my $key = sub { is_number($_[0]{$sort}) ? $_[0]{$sort} : undef };
    @rows = sort {
        my ($x, $y) = ($key->($a), $key->($b));
        !defined $x ? (defined $y ? 1 : 0) : !defined $y ? -1 : $descending ? $y <=> $x : $x <=> $y;
    } @rows;
}
print join(',', map { csv_field($_) } 'design', @columns), "\n";
print join(',', map { csv_field($_) } @$_{ 'design', @columns }), "\n" for @rows;
