#!/usr/bin/perl
# Writes the corpus's workbooks with Perl's libraries, which share one
# interface: Excel::Writer::XLSX (also in its constant-memory mode, which
# writes a row at a time and its texts inline) and Spreadsheet::WriteExcel
# (Excel 97; no boolean cells, no rich texts: those cells are left out or
# written plain). And each one's workbook with charts: one embedded in the
# sheet of its data, and one on a chart sheet of its own.
#
#   write_perl.pl <cases.tsv> <folder>
use strict;
use utf8;
use warnings;
use Encode qw(decode_utf8);
use File::Spec;
use Excel::Writer::XLSX;
use Spreadsheet::WriteExcel;

my ($cases, $folder) = @ARGV;
die "write_perl.pl <cases.tsv> <folder>\n" unless $folder;

# A text of ASCII alone stays a string of bytes, which
# Spreadsheet::WriteExcel writes in 8-bit characters, as Excel does.
sub unhex {
    my $s = pack('H*', $_[0]);
    return $s =~ /[^\x00-\x7f]/ ? decode_utf8($s) : $s;
}

# The books of cases.py's export: [name, 1904, [sheets]]; a sheet is
# {name, cells, covered, merges, hrows, hcols}.
sub read_cases {
    my @books;
    open my $in, '<', $_[0] or die "$_[0]: $!\n";
    while (my $line = <$in>) {
        chomp $line;
        my @f = split /\t/, $line, -1;
        if ($f[0] eq 'B') {
            push @books, {name => $f[1], d1904 => $f[2], sheets => []};
        } elsif ($f[0] eq 'S') {
            push @{$books[-1]{sheets}}, {name => unhex($f[1]), cells => [], covered => [], merges => [],
                                         hrows => [], hcols => []};
        } elsif ($f[0] eq 'C' || $f[0] eq 'V') {
            my %c = (r => $f[1], c => $f[2], kind => $f[3], fmt => $f[4] eq '-' ? undef : unhex($f[4]));
            my $k = $c{kind};
            if ($k eq 'text') { $c{value} = unhex($f[5]) }
            elsif ($k eq 'rich') { $c{value} = [map { [substr($_, 0, 1), unhex(substr($_, 2))] } split /,/, $f[5]] }
            elsif ($k eq 'num' || $k eq 'bool') { $c{value} = $f[5] }
            elsif ($k eq 'date') { $c{iso} = $f[5]; $c{value} = $f[6] }
            elsif ($k eq 'formula') {
                $c{formula} = unhex($f[5]);
                $c{rkind} = $f[6];
                $c{result} = $f[6] eq 'text' ? unhex($f[7]) : $f[6] eq 'bool' ? ($f[7] ? 'TRUE' : 'FALSE') : $f[7];
            }
            push @{$books[-1]{sheets}[-1]{$f[0] eq 'C' ? 'cells' : 'covered'}}, \%c;
        } elsif ($f[0] eq 'M') {
            push @{$books[-1]{sheets}[-1]{merges}}, [@f[1 .. 4]];
        } elsif ($f[0] eq 'HR') {
            push @{$books[-1]{sheets}[-1]{hrows}}, $f[1];
        } elsif ($f[0] eq 'HC') {
            push @{$books[-1]{sheets}[-1]{hcols}}, $f[1];
        }
    }
    return @books;
}

sub write_book {
    my ($class, $path, $book, $constmem) = @_;
    my $wb = $class->new($path) or die "$path: $!\n";
    my $xlsx = $class eq 'Excel::Writer::XLSX';
    $wb->set_optimization() if $constmem;
    $wb->set_1904() if $book->{d1904};
    my %formats;
    my $fmt = sub {
        my $code = shift;
        return undef unless defined $code;
        $formats{$code} //= $wb->add_format(num_format => $code);
        return $formats{$code};
    };
    my $bold = $wb->add_format(bold => 1);
    my $plain = $wb->add_format();
    for my $s (@{$book->{sheets}}) {
        my $ws = $wb->add_worksheet($s->{name});
        $ws->set_column($_, $_, undef, undef, 1) for @{$s->{hcols}};
        my %merge = map { ("$_->[0],$_->[1]" => $_) } @{$s->{merges}};
        my %hidden = map { ($_ => 1) } @{$s->{hrows}};
        my @cells = sort { $a->{r} <=> $b->{r} || $a->{c} <=> $b->{c} } (@{$s->{cells}}, @{$s->{covered}});
        my %row_done;
        for my $c (@cells) {
            my ($r, $col, $k) = ($c->{r}, $c->{c}, $c->{kind});
            $ws->set_row($r, undef, undef, 1) if $hidden{$r} && !$row_done{$r}++;
            my $f = $fmt->($c->{fmt});
            if (my $m = $merge{"$r,$col"}) {
                $ws->merge_range(@$m, $k eq 'text' ? $c->{value} : '', $f // $plain);
                next if $k eq 'text';
            }
            if ($k eq 'text') {
                $ws->write_string($r, $col, $c->{value}, $f);
            } elsif ($k eq 'rich') {
                if ($xlsx) {
                    $ws->write_rich_string($r, $col, map { $_->[0] ? ($bold, $_->[1]) : $_->[1] } @{$c->{value}});
                } else {
                    $ws->write_string($r, $col, join('', map { $_->[1] } @{$c->{value}}));
                }
            } elsif ($k eq 'num') {
                $ws->write_number($r, $col, $c->{value}, $f);
            } elsif ($k eq 'date') {
                $ws->write_date_time($r, $col, $c->{iso}, $f);
            } elsif ($k eq 'bool') {
                $ws->write_boolean($r, $col, $c->{value}, $f) if $xlsx;
            } elsif ($k eq 'formula') {
                $ws->write_formula($r, $col, $c->{formula}, $f, $c->{result});
            }
        }
        for my $r (@{$s->{hrows}}) {
            $ws->set_row($r, undef, undef, 1) unless $row_done{$r};
        }
    }
    $wb->close() or die "$path: $!\n";
}

# A sheet of figures, a column chart of them embedded in it, and a line
# chart of them on a chart sheet of its own, between two sheets of cells.
sub write_charts {
    my ($class, $path) = @_;
    my $wb = $class->new($path) or die "$path: $!\n";
    my $data = $wb->add_worksheet('Vendite');
    my @months = qw(Gennaio Febbraio Marzo Aprile);
    $data->write_string(0, 0, 'Mese');
    $data->write_string(0, 1, 'Importo');
    for my $i (0 .. $#months) {
        $data->write_string($i + 1, 0, $months[$i]);
        $data->write_number($i + 1, 1, (1250.5, 980, 1432.25, 1100)[$i]);
    }
    $data->write_string(6, 0, 'Totale');
    $data->write_formula(6, 1, '=SUM(B2:B5)', undef, 4762.75);
    my $embedded = $wb->add_chart(type => 'column', embedded => 1);
    $embedded->add_series(categories => '=Vendite!$A$2:$A$5', values => '=Vendite!$B$2:$B$5', name => 'Importo');
    $data->insert_chart('D2', $embedded);
    my $sheet = $wb->add_chart(type => 'line', name => 'Grafico');
    $sheet->add_series(categories => '=Vendite!$A$2:$A$5', values => '=Vendite!$B$2:$B$5', name => 'Andamento');
    my $after = $wb->add_worksheet('Dopo il grafico');
    $after->write_string(0, 0, 'Città');
    $after->write_number(0, 1, 42);
    $after->write_string(1, 0, 'ultima riga');
    $wb->close() or die "$path: $!\n";
}

for my $book (read_cases($cases)) {
    my $n = $book->{name};
    write_book('Excel::Writer::XLSX', File::Spec->catfile($folder, "excelwriterxlsx-$n.xlsx"), $book, 0);
    write_book('Excel::Writer::XLSX', File::Spec->catfile($folder, "excelwriterxlsx-constmem-$n.xlsx"), $book, 1);
    write_book('Spreadsheet::WriteExcel', File::Spec->catfile($folder, "writeexcel-$n.xls"), $book, 0);
}
write_charts('Excel::Writer::XLSX', File::Spec->catfile($folder, "excelwriterxlsx-grafici.xlsx"));
write_charts('Spreadsheet::WriteExcel', File::Spec->catfile($folder, "writeexcel-grafici.xls"));
