<?xml version="1.0" encoding="UTF-8"?>
<!-- Summary sheet of the session summary workbook: title block, counts and
     legend, the question results and one row per student. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    xmlns:exsl="http://exslt.org/common" xmlns:t="urn:tallomir:columns" exclude-result-prefixes="exsl t">
  <xsl:import href="HelperExcel.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <!-- A student's answer to one question. -->
  <xsl:key name="answer" match="student/qr/q" use="concat(generate-id(../..), '|', @id)"/>

  <xsl:variable name="table" select="document('list02.xml')/strings"/>
  <xsl:variable name="session" select="/ROOT/SESSION"/>
  <xsl:variable name="questions" select="$session/QUESTIONS/question"/>
  <xsl:variable name="columns" select="$session/TITLE/Hdr/col"/>
  <xsl:variable name="students" select="$session/STUDENTS/student[$columns]"/>
  <xsl:variable name="firstStudentRow" select="26"/>
  <xsl:variable name="lastStudentRow" select="25 + count($students)"/>
  <xsl:variable name="lastColumn">
    <xsl:call-template name="columnName">
      <xsl:with-param name="number" select="6 + count($questions)"/>
      <xsl:with-param name="table" select="$table"/>
    </xsl:call-template>
  </xsl:variable>

  <!-- The question columns' names, worked out once: G for the first question on.
       Each also carries its question's id and whether it has a correct answer,
       so a student's row walks these instead of looking a name up per cell. -->
  <xsl:variable name="columnTree">
    <xsl:for-each select="$questions">
      <t:c id="{@id}" marks="{number(normalize-space(@CorrectAnswer) != '')}"><xsl:call-template name="letter"><xsl:with-param name="number" select="6 + position()"/></xsl:call-template></t:c>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="questionColumns" select="exsl:node-set($columnTree)/t:c"/>
  <xsl:variable name="sheetKeyTree">
    <xsl:call-template name="sheetKeys"><xsl:with-param name="questions" select="$questions"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="sheetKeys" select="exsl:node-set($sheetKeyTree)/*"/>

  <xsl:template name="letter">
    <xsl:param name="number"/>
    <xsl:call-template name="columnName">
      <xsl:with-param name="number" select="$number"/>
      <xsl:with-param name="table" select="$table"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A question's header text: names over 254 characters are cut and end in "...". -->
  <xsl:template name="headerText">
    <xsl:choose>
      <xsl:when test="string-length(@name) &gt; 254"><xsl:value-of select="concat(substring(@name, 1, 254), '...')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="legendRow">
    <xsl:param name="row"/>
    <xsl:param name="style"/>
    <xsl:param name="fill"/>
    <xsl:param name="last"/>
    <xsl:param name="text"/>
    <xsl:call-template name="textCell">
      <xsl:with-param name="ref" select="concat('D', $row)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="value" select="$text"/>
    </xsl:call-template>
    <c r="E{$row}" s="{$fill}"/><c r="F{$row}" s="{$fill}"/><c r="G{$row}" s="{$fill}"/><c r="H{$row}" s="{$fill}"/>
    <c r="I{$row}" s="{$last}"/>
  </xsl:template>

  <xsl:template name="countRow">
    <xsl:param name="row"/>
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:call-template name="textCell">
      <xsl:with-param name="ref" select="concat('A', $row)"/>
      <xsl:with-param name="style" select="20"/>
      <xsl:with-param name="value" select="$label"/>
    </xsl:call-template>
    <c r="B{$row}" s="59" t="inlineStr"><is><t><xsl:value-of select="$value"/></t></is></c>
  </xsl:template>

  <xsl:template name="questionHeaders">
    <xsl:param name="row"/>
    <xsl:for-each select="$questions">
      <xsl:variable name="k" select="position()"/>
            <xsl:variable name="col" select="string($questionColumns[$k])"/>
      <xsl:call-template name="textCell">
        <xsl:with-param name="ref" select="concat($col, $row)"/>
        <xsl:with-param name="style" select="38"/>
        <xsl:with-param name="value"><xsl:call-template name="headerText"/></xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="questionLinks">
    <xsl:param name="row"/>
    <xsl:for-each select="$questions">
      <xsl:variable name="k" select="position()"/>
            <xsl:variable name="col" select="string($questionColumns[$k])"/>
      <xsl:variable name="sheet"><xsl:call-template name="sheetName"><xsl:with-param name="keys" select="$sheetKeys"/><xsl:with-param name="place" select="position()"/></xsl:call-template></xsl:variable>
      <xsl:variable name="quoted">
        <xsl:call-template name="replaceAll">
          <xsl:with-param name="text" select="$sheet"/>
          <xsl:with-param name="from">'</xsl:with-param>
          <xsl:with-param name="to">''</xsl:with-param>
        </xsl:call-template>
      </xsl:variable>
      <hyperlink ref="{$col}{$row}" location="'{$quoted}'!A1" display="{$sheet}"/>
    </xsl:for-each>
  </xsl:template>

  <!-- Label in C, empty A and B, "-" or a value in D to F, then per question. -->
  <xsl:template name="resultsLabel">
    <xsl:param name="row"/>
    <xsl:param name="label"/>
    <c r="A{$row}" s="7"/><c r="B{$row}" s="48"/>
    <xsl:call-template name="textCell">
      <xsl:with-param name="ref" select="concat('C', $row)"/>
      <xsl:with-param name="style" select="10"/>
      <xsl:with-param name="value" select="$label"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="dashes">
    <xsl:param name="row"/>
    <xsl:param name="style"/>
    <c r="D{$row}" s="{$style}" t="inlineStr"><is><t>-</t></is></c>
    <c r="E{$row}" s="{$style}" t="inlineStr"><is><t>-</t></is></c>
    <c r="F{$row}" s="{$style}" t="inlineStr"><is><t>-</t></is></c>
  </xsl:template>

  <xsl:template name="perQuestion">
    <xsl:param name="row"/>
    <xsl:param name="attribute"/>
    <xsl:param name="style"/>
    <xsl:param name="asText" select="false()"/>
    <xsl:for-each select="$questions">
      <xsl:variable name="k" select="position()"/>
            <xsl:variable name="col" select="string($questionColumns[$k])"/>
      <xsl:variable name="value" select="@*[name() = $attribute]"/>
      <xsl:choose>
        <xsl:when test="$asText">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="concat($col, $row)"/>
            <xsl:with-param name="style" select="$style"/>
            <xsl:with-param name="value" select="$value"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="valueCell">
            <xsl:with-param name="ref" select="concat($col, $row)"/>
            <xsl:with-param name="style" select="$style"/>
            <xsl:with-param name="value" select="$value"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="/">
    <xsl:variable name="questionCount" select="count($questions)"/>
    <worksheet>
      <sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>
      <sheetFormatPr baseColWidth="10" defaultRowHeight="15"/>
      <cols>
        <col min="1" max="1" width="40.33" customWidth="1"/>
        <col min="2" max="2" width="15.83" customWidth="1"/>
        <col min="3" max="3" width="22.66" customWidth="1"/>
        <col min="4" max="6" width="10.83" customWidth="1"/>
        <col min="7" max="7" width="23.83" customWidth="1"/>
        <col min="8" max="9" width="20.5" customWidth="1"/>
        <col min="10" max="15" width="16.33" customWidth="1"/>
        <col min="16" max="56" width="18" customWidth="1"/>
      </cols>
      <sheetData>
        <row r="1">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A1'"/>
            <xsl:with-param name="style" select="1"/>
            <xsl:with-param name="value" select="concat($session/TITLE/@NAME, ' - Summary')"/>
          </xsl:call-template>
        </row>
        <row r="2">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A2'"/>
            <xsl:with-param name="style" select="6"/>
            <xsl:with-param name="value" select="$session/TITLE/SESSION"/>
          </xsl:call-template>
        </row>
        <row r="3">
          <xsl:call-template name="textCell">
            <xsl:with-param name="ref" select="'A3'"/>
            <xsl:with-param name="style" select="22"/>
            <xsl:with-param name="value" select="$session/TITLE/sdate"/>
          </xsl:call-template>
        </row>
        <row r="5">
          <xsl:call-template name="countRow">
            <xsl:with-param name="row" select="5"/>
            <xsl:with-param name="label" select="'Number of Students in Course'"/>
            <xsl:with-param name="value" select="$session/@cCount"/>
          </xsl:call-template>
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="5"/><xsl:with-param name="style" select="27"/>
            <xsl:with-param name="fill" select="28"/><xsl:with-param name="last" select="36"/>
            <xsl:with-param name="text" select="'Legend'"/>
          </xsl:call-template>
        </row>
        <row r="6">
          <xsl:call-template name="countRow">
            <xsl:with-param name="row" select="6"/>
            <xsl:with-param name="label" select="'Number of Students in Session'"/>
            <xsl:with-param name="value" select="$session/@sCount"/>
          </xsl:call-template>
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="6"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'(NR) = No response'"/>
          </xsl:call-template>
        </row>
        <row r="7">
          <xsl:call-template name="countRow">
            <xsl:with-param name="row" select="7"/>
            <xsl:with-param name="label" select="'Total Questions'"/>
            <xsl:with-param name="value" select="$session/@qcnt"/>
          </xsl:call-template>
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="7"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'AP = Anonymous Polling'"/>
          </xsl:call-template>
        </row>
        <row r="8">
          <xsl:call-template name="countRow">
            <xsl:with-param name="row" select="8"/>
            <xsl:with-param name="label" select="'Questions Deleted'"/>
            <xsl:with-param name="value" select="$session/@qdcnt"/>
          </xsl:call-template>
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="8"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'Average % = Based only on students who responded to this question'"/>
          </xsl:call-template>
        </row>
        <row r="9">
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="9"/><xsl:with-param name="style" select="29"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="''"/>
          </xsl:call-template>
        </row>
        <row r="10">
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="10"/><xsl:with-param name="style" select="31"/>
            <xsl:with-param name="fill" select="30"/><xsl:with-param name="last" select="32"/>
            <xsl:with-param name="text" select="'Color coding applies if a correct answer is selected'"/>
          </xsl:call-template>
        </row>
        <row r="11">
          <c r="D11" s="29" t="inlineStr">
            <is>
              <r><rPr><b/><sz val="12"/><color rgb="FFFF0000"/><rFont val="Verdana"/></rPr><t>Bold Red</t></r>
              <r><rPr><sz val="12"/><rFont val="Verdana"/></rPr><t xml:space="preserve"> = incorrect</t></r>
            </is>
          </c>
          <c r="E11" s="30"/><c r="F11" s="30"/><c r="G11" s="30"/><c r="H11" s="30"/><c r="I11" s="32"/>
        </row>
        <row r="12">
          <xsl:call-template name="legendRow">
            <xsl:with-param name="row" select="12"/><xsl:with-param name="style" select="33"/>
            <xsl:with-param name="fill" select="34"/><xsl:with-param name="last" select="35"/>
            <xsl:with-param name="text" select="'Black = correct'"/>
          </xsl:call-template>
        </row>
        <row r="14" ht="20" customHeight="1"/>
        <row r="15" ht="18" customHeight="1"/>
        <row r="16" ht="18" customHeight="1"/>
        <row r="17">
          <c r="D17" s="65" t="inlineStr"><is><t>Session Scores</t></is></c>
          <c r="E17" s="66"/><c r="F17" s="67"/>
          <xsl:for-each select="$questions">
            <xsl:variable name="k" select="position()"/>
            <xsl:variable name="col" select="string($questionColumns[$k])"/>
            <xsl:choose>
              <xsl:when test="position() = 1">
                <c r="{$col}17" s="65" t="inlineStr"><is><t>Question Results</t></is></c>
              </xsl:when>
              <xsl:when test="position() = last()"><c r="{$col}17" s="67"/></xsl:when>
              <xsl:otherwise><c r="{$col}17" s="66"/></xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </row>
        <row r="18">
          <c r="A18" s="47"/><c r="B18" s="47"/><c r="C18" s="47"/>
          <c r="D18" s="12" t="inlineStr"><is><t>Total</t></is></c>
          <c r="E18" s="13" t="inlineStr"><is><t>Perform</t></is></c>
          <c r="F18" s="14" t="inlineStr"><is><t>Partic</t></is></c>
          <xsl:call-template name="questionHeaders"><xsl:with-param name="row" select="18"/></xsl:call-template>
        </row>
        <row r="19">
          <xsl:call-template name="resultsLabel"><xsl:with-param name="row" select="19"/><xsl:with-param name="label" select="'Number of Responses'"/></xsl:call-template>
          <xsl:call-template name="dashes"><xsl:with-param name="row" select="19"/><xsl:with-param name="style" select="44"/></xsl:call-template>
          <xsl:call-template name="perQuestion">
            <xsl:with-param name="row" select="19"/><xsl:with-param name="attribute" select="'tresp'"/><xsl:with-param name="style" select="44"/>
          </xsl:call-template>
        </row>
        <row r="20">
          <xsl:call-template name="resultsLabel"><xsl:with-param name="row" select="20"/><xsl:with-param name="label" select="'Start Time'"/></xsl:call-template>
          <xsl:call-template name="dashes"><xsl:with-param name="row" select="20"/><xsl:with-param name="style" select="49"/></xsl:call-template>
          <xsl:call-template name="perQuestion">
            <xsl:with-param name="row" select="20"/><xsl:with-param name="attribute" select="'strtTime'"/><xsl:with-param name="style" select="49"/>
            <xsl:with-param name="asText" select="true()"/>
          </xsl:call-template>
        </row>
        <row r="21">
          <xsl:call-template name="resultsLabel"><xsl:with-param name="row" select="21"/><xsl:with-param name="label" select="'Stop Time'"/></xsl:call-template>
          <xsl:call-template name="dashes"><xsl:with-param name="row" select="21"/><xsl:with-param name="style" select="50"/></xsl:call-template>
          <xsl:call-template name="perQuestion">
            <xsl:with-param name="row" select="21"/><xsl:with-param name="attribute" select="'stopTime'"/><xsl:with-param name="style" select="50"/>
            <xsl:with-param name="asText" select="true()"/>
          </xsl:call-template>
        </row>
        <row r="22">
          <xsl:call-template name="resultsLabel"><xsl:with-param name="row" select="22"/><xsl:with-param name="label" select="'Possible Points'"/></xsl:call-template>
          <xsl:call-template name="formulaCell">
            <xsl:with-param name="ref" select="'D22'"/><xsl:with-param name="style" select="44"/>
            <xsl:with-param name="formula" select="'SUM(E22:F22)'"/><xsl:with-param name="cached" select="7"/>
          </xsl:call-template>
          <xsl:call-template name="valueCell"><xsl:with-param name="ref" select="'E22'"/><xsl:with-param name="style" select="45"/><xsl:with-param name="value" select="$session/@perf"/></xsl:call-template>
          <xsl:call-template name="valueCell"><xsl:with-param name="ref" select="'F22'"/><xsl:with-param name="style" select="45"/><xsl:with-param name="value" select="$session/@part"/></xsl:call-template>
          <xsl:call-template name="perQuestion">
            <xsl:with-param name="row" select="22"/><xsl:with-param name="attribute" select="'possiblePoints'"/><xsl:with-param name="style" select="45"/>
          </xsl:call-template>
        </row>
        <row r="23">
          <xsl:call-template name="resultsLabel"><xsl:with-param name="row" select="23"/><xsl:with-param name="label" select="'Average Points'"/></xsl:call-template>
          <xsl:call-template name="formulaCell">
            <xsl:with-param name="ref" select="'D23'"/><xsl:with-param name="style" select="44"/>
            <xsl:with-param name="formula" select="'ROUND(SUM(E23:F23),2)'"/><xsl:with-param name="cached" select="7"/>
          </xsl:call-template>
          <xsl:call-template name="valueCell"><xsl:with-param name="ref" select="'E23'"/><xsl:with-param name="style" select="46"/><xsl:with-param name="value" select="$session/@avgPerf"/></xsl:call-template>
          <xsl:call-template name="valueCell"><xsl:with-param name="ref" select="'F23'"/><xsl:with-param name="style" select="46"/><xsl:with-param name="value" select="$session/@avgPart"/></xsl:call-template>
          <xsl:for-each select="$questions">
            <xsl:variable name="k" select="position()"/>
            <xsl:variable name="col" select="string($questionColumns[$k])"/>
            <xsl:choose>
              <xsl:when test="$students">
                <xsl:variable name="range" select="concat($col, $firstStudentRow, ':', $col, $lastStudentRow)"/>
                <xsl:call-template name="formulaCell">
                  <xsl:with-param name="ref" select="concat($col, 23)"/><xsl:with-param name="style" select="46"/>
                  <xsl:with-param name="formula" select="concat('IF(SUM(', $range, ')=0,0,ROUND(AVERAGE(', $range, '),2))')"/>
                  <xsl:with-param name="cached" select="translate(@possiblePoints, ',', '')"/>
                </xsl:call-template>
              </xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="valueCell">
                  <xsl:with-param name="ref" select="concat($col, 23)"/><xsl:with-param name="style" select="46"/>
                  <xsl:with-param name="value" select="@AveragePoints"/>
                </xsl:call-template>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </row>
        <row r="24">
          <xsl:call-template name="resultsLabel"><xsl:with-param name="row" select="24"/><xsl:with-param name="label" select="'Average %'"/></xsl:call-template>
          <xsl:call-template name="formulaCell">
            <xsl:with-param name="ref" select="'D24'"/><xsl:with-param name="style" select="51"/>
            <xsl:with-param name="formula" select="'IF(D22=0,0,D23/D22)'"/><xsl:with-param name="cached" select="0.123"/>
          </xsl:call-template>
          <xsl:call-template name="formulaCell">
            <xsl:with-param name="ref" select="'E24'"/><xsl:with-param name="style" select="52"/>
            <xsl:with-param name="formula" select="'IF(E22=0,0,E23/E22)'"/><xsl:with-param name="cached" select="0.123"/>
          </xsl:call-template>
          <xsl:call-template name="formulaCell">
            <xsl:with-param name="ref" select="'F24'"/><xsl:with-param name="style" select="52"/>
            <xsl:with-param name="formula" select="'IF(F22=0,0,F23/F22)'"/><xsl:with-param name="cached" select="0.123"/>
          </xsl:call-template>
          <xsl:for-each select="$questions">
            <xsl:variable name="k" select="position()"/>
            <xsl:variable name="col" select="string($questionColumns[$k])"/>
            <xsl:call-template name="formulaCell">
              <xsl:with-param name="ref" select="concat($col, 24)"/><xsl:with-param name="style" select="52"/>
              <xsl:with-param name="formula" select="concat('IF(', $col, '22=0,0,', $col, '23/', $col, '22)')"/>
              <xsl:with-param name="cached" select="translate(@possiblePoints, ',', '')"/>
            </xsl:call-template>
          </xsl:for-each>
        </row>
        <xsl:if test="$students">
          <row r="25">
            <xsl:for-each select="$columns[position() &lt;= 3]">
              <xsl:call-template name="textCell">
                <xsl:with-param name="ref" select="concat(substring('ABC', position(), 1), 25)"/>
                <xsl:with-param name="style" select="11"/>
                <xsl:with-param name="value" select="@n"/>
              </xsl:call-template>
            </xsl:for-each>
            <xsl:for-each select="$table/string[position() &lt;= 3 - count($columns)]">
              <c r="{substring('ABC', count($columns) + position(), 1)}25" s="15"/>
            </xsl:for-each>
            <c r="D25" s="12" t="inlineStr"><is><t>Total</t></is></c>
            <c r="E25" s="13" t="inlineStr"><is><t>Perform</t></is></c>
            <c r="F25" s="14" t="inlineStr"><is><t>Partic</t></is></c>
            <xsl:call-template name="questionHeaders"><xsl:with-param name="row" select="25"/></xsl:call-template>
          </row>
          <xsl:for-each select="$students">
            <xsl:variable name="row" select="$firstStudentRow + position() - 1"/>
            <xsl:variable name="student" select="."/>
            <row r="{$row}">
              <xsl:for-each select="$columns[position() &lt;= 3]">
                <xsl:variable name="field" select="substring-after(@attrib, '@')"/>
                <xsl:call-template name="textCell">
                  <xsl:with-param name="ref" select="concat(substring('ABC', position(), 1), $row)"/>
                  <xsl:with-param name="style" select="substring('395339', 2 * position() - 1, 2)"/>
                  <xsl:with-param name="value" select="$student/@*[name() = $field]"/>
                </xsl:call-template>
              </xsl:for-each>
              <xsl:call-template name="formulaCell">
                <xsl:with-param name="ref" select="concat('D', $row)"/><xsl:with-param name="style" select="54"/>
                <xsl:with-param name="formula" select="concat('SUM(E', $row, ':F', $row, ')')"/><xsl:with-param name="cached" select="1234"/>
              </xsl:call-template>
              <xsl:choose>
                <xsl:when test="$questionCount &gt; 0">
                  <xsl:call-template name="formulaCell">
                    <xsl:with-param name="ref" select="concat('E', $row)"/><xsl:with-param name="style" select="55"/>
                    <xsl:with-param name="formula" select="concat('SUM(G', $row, ':', $lastColumn, $row, ')')"/><xsl:with-param name="cached" select="1234"/>
                  </xsl:call-template>
                </xsl:when>
                <xsl:otherwise><c r="E{$row}" s="55"><v>0</v></c></xsl:otherwise>
              </xsl:choose>
              <xsl:call-template name="valueCell">
                <xsl:with-param name="ref" select="concat('F', $row)"/><xsl:with-param name="style" select="55"/>
                <xsl:with-param name="value" select="@Partic"/>
              </xsl:call-template>
              <xsl:variable name="owner" select="generate-id()"/>
              <xsl:for-each select="$questionColumns">
                <xsl:variable name="col" select="string(.)"/>
                <xsl:variable name="id" select="string(@id)"/>
                <xsl:variable name="marks" select="@marks = 1"/>
                <!-- Back in the data document, where the key looks. -->
                <xsl:for-each select="$student">
                  <xsl:variable name="answer" select="key('answer', concat($owner, '|', $id))"/>
                  <xsl:variable name="marked" select="$marks and ($answer/@score = '(NR)' or $answer/@icr = '0')"/>
                  <xsl:call-template name="valueCell">
                    <xsl:with-param name="ref" select="concat($col, $row)"/>
                    <xsl:with-param name="style" select="55 + number($marked)"/>
                    <xsl:with-param name="value" select="$answer/@score"/>
                  </xsl:call-template>
                </xsl:for-each>
              </xsl:for-each>
            </row>
          </xsl:for-each>
        </xsl:if>
      </sheetData>
      <mergeCells>
        <mergeCell ref="D17:F17"/>
        <xsl:if test="$questionCount &gt; 1">
          <mergeCell ref="G17:{$lastColumn}17"/>
        </xsl:if>
      </mergeCells>
      <xsl:if test="$questionCount &gt; 0">
        <hyperlinks>
          <xsl:call-template name="questionLinks"><xsl:with-param name="row" select="18"/></xsl:call-template>
          <xsl:if test="$students">
            <xsl:call-template name="questionLinks"><xsl:with-param name="row" select="25"/></xsl:call-template>
          </xsl:if>
        </hyperlinks>
      </xsl:if>
      <pageMargins left="0.75" right="0.75" top="1" bottom="1" header="0.5" footer="0.5"/>
    </worksheet>
  </xsl:template>
</xsl:stylesheet>
