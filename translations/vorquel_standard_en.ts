<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::FormStandard</name>
    <message>
        <source>Ideale</source>
        <translation>Ideal</translation>
    </message>
    <message>
        <source>Più vicini</source>
        <translation>Nearest</translation>
    </message>
    <message>
        <source>Migliore</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>errore fo</source>
        <translation>fo error</translation>
    </message>
    <message>
        <source>errore B</source>
        <translation>B error</translation>
    </message>
    <message>
        <source>errore A</source>
        <translation>A error</translation>
    </message>
    <message>
        <source>Valori commerciali</source>
        <translation>Standard values</translation>
    </message>
    <message>
        <source>Esegui prima il progetto con «Calcola».</source>
        <translation>Run the design first with “Calculate”.</translation>
    </message>
    <message>
        <source>Serie dei resistori</source>
        <translation>Resistor series</translation>
    </message>
    <message>
        <source>Serie dei condensatori</source>
        <translation>Capacitor series</translation>
    </message>
    <message>
        <source>Usa questi valori</source>
        <translation>Use these values</translation>
    </message>
    <message>
        <source>Progetto: %1; %2</source>
        <translation>Design: %1; %2</translation>
    </message>
    <message>
        <source>Sensibilità: un errore dell&apos;1 % in RB/RA sposta Q di circa %1 %</source>
        <translation>Sensitivity: an error of 1 % in RB/RA moves Q by about %1 %</translation>
    </message>
    <message>
        <source>Sensibilità: non definita per questo circuito</source>
        <translation>Sensitivity: undefined for this circuit</translation>
    </message>
    <message>
        <source>«Migliore» cercata tra %1 valori di C, da %2 a %3 (entro una decade dal C ideale); per ciascuno R ai due lati del valore che dà fo esatta, tra %4 e %5 (possibile per %6 valori di C); %7 valori di RA, da %8 a %9; RB ai due lati del valore che dà B esatta: %10 combinazioni, %11 stabili, e la riga «Più vicini».</source>
        <translation>“Best” searched among %1 values of C, from %2 to %3 (within a decade of the ideal C); for each, R on both sides of the value that gives fo exactly, between %4 and %5 (possible for %6 values of C); %7 values of RA, from %8 to %9; RB on both sides of the value that gives B exactly: %10 combinations, %11 stable, and the “Nearest” row.</translation>
    </message>
    <message>
        <source>instabile</source>
        <translation>unstable</translation>
    </message>
    <message>
        <source>fuori gamma</source>
        <translation>out of range</translation>
    </message>
    <message>
        <source>I valori di questa riga non sono definiti: non possono andare nei campi di verifica.</source>
        <translation>The values of this row are undefined: they cannot go into the verification fields.</translation>
    </message>
    <message>
        <source>Non compresi: i campi del progetto non danno un progetto (%1).</source>
        <translation>Not included: the design fields do not give a design (%1).</translation>
    </message>
    <message>
        <source>Valori commerciali del progetto: %1</source>
        <translation>Standard values of the design: %1</translation>
    </message>
    <message>
        <source>Serie dei resistori %1, dei condensatori %2. Per ogni grandezza: ideale / più vicini / migliore (i valori commerciali più vicini a ciascuna parte e la combinazione migliore).</source>
        <translation>Resistor series %1, capacitor series %2. For each quantity: ideal / nearest / best (the standard values nearest to each part, and the best combination).</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notes</translation>
    </message>
</context>
</TS>
